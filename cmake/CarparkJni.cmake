# The game's JNI library: the shared object that the Java side loads
# (System.loadLibrary on Android, System.load in the desktop JVM test).
#
# The link trap: JNI_OnLoad and the native sendMessage are referenced by no
# C++ code, so a linker reading them from a static archive drops them, and
# the bridge silently takes the off-Android path (every rewarded video would
# pay with no video shown). The JNI layer is therefore linked whole, and the
# two entry points are named as required symbols, so a build that loses them
# fails to link instead.
set(CARPARK_JNI_EXPORTS JNI_OnLoad Java_app_carpark_CarparkPlayer_sendMessage)

function(carpark_jni_library target jni_include_dirs)
  add_library(${target}_entry STATIC ${CMAKE_SOURCE_DIR}/src/platform/android/AndroidActivity.cpp)
  target_include_directories(${target}_entry PRIVATE ${jni_include_dirs})
  target_link_libraries(${target}_entry PUBLIC platform)
  if(NOT ANDROID)
    target_compile_definitions(${target}_entry PRIVATE CARPARK_JNI_DESKTOP)
  endif()

  # The whole game and engine go in (the library is the game); the JNI layer
  # comes from its archive, kept by the required symbols below.
  add_library(${target} SHARED $<TARGET_OBJECTS:app> $<TARGET_OBJECTS:game> $<TARGET_OBJECTS:platform>)
  target_link_libraries(${target} PRIVATE ${target}_entry)
  foreach(symbol ${CARPARK_JNI_EXPORTS})
    target_link_options(${target} PRIVATE "LINKER:--require-defined=${symbol}")
  endforeach()
  target_link_options(${target} PRIVATE "LINKER:--no-undefined")
endfunction()

if(NOT ANDROID)
  find_package(JNI COMPONENTS JVM)
  find_package(Java COMPONENTS Development)
  if(JNI_FOUND AND Java_JAVAC_EXECUTABLE)
    carpark_jni_library(carpark_jni "${JNI_INCLUDE_DIRS}")
    set(CARPARK_HAVE_JVM ON)
  else()
    message(STATUS "JVM bridge test skipped: no JDK found (scripts/bootstrap installs default-jdk-headless)")
  endif()
endif()
