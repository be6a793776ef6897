# How the build is kept quick (measured on a clean `make build`):
#
# - Unity batches: the sources of a library or test program are compiled a few
#   at a time in one translation unit, so the JSON, glm and standard headers
#   that nearly every file reads are parsed once per batch instead of once per
#   file. Helpers in anonymous namespaces therefore need names that are unique
#   in their folder. CARPARK_UNITY=OFF builds file by file (to check that
#   every file includes what it uses; CI does so with the precompiled headers
#   off as well, -DCMAKE_DISABLE_PRECOMPILE_HEADERS=ON).
# - One precompiled header for the engine, the game and the program: the heavy
#   third-party and standard headers only, never the project's own headers
#   (they change often, and each change would rebuild everything).
# - mold links where it is installed (scripts/bootstrap installs it): every
#   test program and benchmark links the whole game with its debug
#   information, and the default linker spent most of an incremental rebuild
#   there.
option(CARPARK_UNITY "Compile sources in batches (unity build) for quicker clean builds" ON)
set(CARPARK_UNITY_BATCH 8 CACHE STRING "Sources per unity batch")

include(CheckLinkerFlag)
check_linker_flag(CXX "-fuse-ld=mold" CARPARK_HAVE_MOLD)
if(CARPARK_HAVE_MOLD)
  add_link_options(-fuse-ld=mold)
endif()

function(carpark_unity target)
  if(CARPARK_UNITY)
    set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${CARPARK_UNITY_BATCH})
    # A batch includes its sources, so g++ takes a test fixture in an anonymous
    # namespace for one defined in a header and warns about every test using it.
    target_compile_options(${target} PRIVATE $<$<CXX_COMPILER_ID:GNU>:-Wno-subobject-linkage>)
  endif()
endfunction()

# The headers of the shared precompiled header: those read by most sources
# and slow to parse.
set(CARPARK_PCH_HEADERS
  <algorithm> <array> <cmath> <cstdint> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <utility> <vector>
  <nlohmann/json.hpp>
  <glm/vec2.hpp> <glm/vec3.hpp> <glm/vec4.hpp> <glm/mat4x4.hpp> <glm/geometric.hpp>
  <glm/gtc/quaternion.hpp> <glm/gtc/matrix_transform.hpp>)

# The first library given builds the header; the others reuse it (they are
# compiled with the same flags, which reusing requires).
function(carpark_shared_pch owner)
  target_precompile_headers(${owner} PRIVATE ${CARPARK_PCH_HEADERS})
  foreach(target ${ARGN})
    target_precompile_headers(${target} REUSE_FROM ${owner})
  endforeach()
endfunction()
