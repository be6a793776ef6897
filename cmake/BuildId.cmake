# Writes OUT, the build id of this build: a hash of the sources and of the
# level, scene and prefab files, with the compiler and its flags. A replay
# names the build it was recorded by and plays only on the same one.
# Run at build time, whenever one of those files changes.
file(GLOB_RECURSE files ${SRC}/src/*.cpp ${SRC}/src/*.h ${SRC}/assets/levels/*.json ${SRC}/assets/scenes/*.json
     ${SRC}/assets/prefabs/*.json)
list(SORT files)
set(all "${FLAVOUR}")
foreach(f ${files})
  file(SHA256 ${f} h)
  string(APPEND all "${h}")
endforeach()
string(SHA256 id "${all}")
string(SUBSTRING ${id} 0 16 id)
set(text "// Made by cmake/BuildId.cmake at build time.\nnamespace replay {\nconst char* buildId() { return \"${id}\"; }\n}  // namespace replay\n")
set(old "")
if(EXISTS ${OUT})
  file(READ ${OUT} old)
endif()
if(NOT old STREQUAL text)
  file(WRITE ${OUT} "${text}")
endif()
