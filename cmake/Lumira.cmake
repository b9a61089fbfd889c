# Build conventions shared by every folder.

find_program(LUMIRA_CCACHE ccache)
if(LUMIRA_CCACHE)
  # Sources compiled against a precompiled header are cached only when ccache
  # is told to trust the header's macros; no source uses __DATE__ or __TIME__.
  set(launcher ${CMAKE_COMMAND} -E env CCACHE_SLOPPINESS=pch_defines,time_macros ${LUMIRA_CCACHE})
  set(CMAKE_C_COMPILER_LAUNCHER ${launcher})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${launcher})
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    # clang otherwise stamps the header's file times into it, and a cached
    # object would not match a header made again.
    add_compile_options("SHELL:-Xclang -fno-pch-timestamp")
  endif()
endif()

# lld links the many test programs several times faster than the BFD linker.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld LUMIRA_HAVE_LLD)
if(LUMIRA_HAVE_LLD)
  add_link_options(-fuse-ld=lld)
endif()

# The static libraries only gather objects the build tree keeps anyway:
# thin archives name them instead of holding a second copy.
foreach(lang IN ITEMS C CXX)
  set(CMAKE_${lang}_ARCHIVE_CREATE "<CMAKE_AR> qcT <TARGET> <LINK_FLAGS> <OBJECTS>")
  set(CMAKE_${lang}_ARCHIVE_APPEND "<CMAKE_AR> qT <TARGET> <LINK_FLAGS> <OBJECTS>")
endforeach()

# A program records only the shared libraries it calls: the libraries here
# are static and each links every package its topics use, so a test of the
# settings files otherwise loaded the video codecs, the image suite and the
# camera drivers, nearly 190 libraries, at each of its thousands of starts.
add_link_options(LINKER:--as-needed)
# A library that must stay loaded though nothing calls it is linked with
# $<LINK_LIBRARY:LUMIRA_KEEP_LOADED,...>.
set(CMAKE_LINK_LIBRARY_USING_LUMIRA_KEEP_LOADED
    "LINKER:--push-state,--no-as-needed" "<LINK_ITEM>" "LINKER:--pop-state")
set(CMAKE_LINK_LIBRARY_USING_LUMIRA_KEEP_LOADED_SUPPORTED TRUE)

add_compile_options(-Wall -Wextra -Wshadow -Wnon-virtual-dtor -Woverloaded-virtual)
# Threads run in nearly every library, and some packages ask their users for
# -pthread: one thread option for every source keeps the precompiled headers
# that targets share valid for all of them.
add_compile_options(-pthread)
# gcc 12 reports overlapping, overflowing and overreading copies and
# offsets out of bounds inside libstdc++'s own string and vector code once
# it optimises (it follows a moved short string's buffer into an object it
# cannot see whole: false alarms that gcc 13 no longer gives); they would
# otherwise bury the real ones. Every one a release build printed lay in
# char_traits.h or stl_algobase.h.
if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU" AND CMAKE_CXX_COMPILER_VERSION VERSION_LESS 13)
  add_compile_options(-Wno-restrict -Wno-stringop-overflow -Wno-stringop-overread -Wno-array-bounds)
endif()
# CI builds with warnings as errors, so that none creeps in.
option(LUMIRA_WERROR "Treat compiler warnings as errors" OFF)
if(LUMIRA_WERROR)
  add_compile_options(-Werror)
endif()
if(LUMIRA_SANITIZE)
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
  # Line tables are all a sanitizer report needs to name file and line;
  # full debug information would double the objects and the time to link.
  add_compile_options(-g1)
  # Every test program and fuzz target links the static libraries whole,
  # so each carried most of the program's code (100 MB apiece, over 20 GB
  # a tree): with a section per function and global the linker drops what
  # the program never reaches. The sanitizer's metadata of a global names
  # its own section, so that an unreached global goes too. Line tables
  # cannot be dropped with the code, and are compressed instead.
  add_compile_options(-ffunction-sections -fdata-sections)
  if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    add_compile_options(-fsanitize-address-globals-dead-stripping)
  endif()
  add_link_options(-Wl,--gc-sections -Wl,--compress-debug-sections=zlib)
  # The sanitized programs start once per test; as position-independent
  # executables each start first applies millions of relocations (the
  # sanitizers' metadata of every global), a good part of a short test's
  # time. Programs built for users stay position-independent.
  add_link_options($<$<STREQUAL:$<TARGET_PROPERTY:TYPE>,EXECUTABLE>:-no-pie>)
endif()
# Races of the background threads show in a separate build: the thread
# checker cannot share a process with the address checker.
if(LUMIRA_TSAN)
  if(LUMIRA_SANITIZE)
    message(FATAL_ERROR "LUMIRA_TSAN and LUMIRA_SANITIZE exclude each other; use separate build folders")
  endif()
  # Optimised as its runtime expects: an unoptimised build runs the
  # threaded tests several times slower.
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer -O1)
  add_link_options(-fsanitize=thread)
  # The timed mutex locks the runtime would not see otherwise.
  # A static library, so that each program or shared library that calls the
  # function takes one copy, never a second through a whole archive.
  add_library(lumira_tsan_clocklock STATIC ${PROJECT_SOURCE_DIR}/platform/kernel/TsanClockLock.cpp)
  set_target_properties(lumira_tsan_clocklock PROPERTIES POSITION_INDEPENDENT_CODE ON)
  link_libraries(lumira_tsan_clocklock)
endif()

# Nine in ten lines a library source reads come from the standard headers:
# each library reads the common ones once.
set(LUMIRA_LIBRARY_PCH <algorithm> <atomic> <cstdint> <cstring> <functional> <map> <memory> <mutex> <string> <vector>)
# A library's sources are compiled a batch at a time, as one unit each, for
# the same reason as the test programs' below: the project's own headers a
# library's sources share are read once per batch. Names a source keeps to
# itself are therefore distinct across the sources of its library; a source
# that cannot share a unit says why where it is excluded
# (SKIP_UNITY_BUILD_INCLUSION).
set(LUMIRA_LIB_UNITY_BATCH 8 CACHE STRING "Library sources compiled together as one unit (0: all, OFF: one each)")
function(lumira_library_headers name)
  set_property(GLOBAL APPEND PROPERTY LUMIRA_PCH_LIBRARIES ${name})
  if(LUMIRA_LIB_UNITY_BATCH)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LUMIRA_LIB_UNITY_BATCH})
  elseif(LUMIRA_LIB_UNITY_BATCH STREQUAL "0")
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
endfunction()

# lumira_hot_sources(<target> <files...>): sources of <target> in the
# current folder whose loops run for every pixel of a picture, often many
# times a second (each showing of a window, each frame of the video engine).
# A debug tree optimises them too: unoptimised, the window and frame loops
# took a third of the processor time of the sanitized program checks. The
# sanitizers check them as before; only a debugger's stepping through them
# suffers. There they keep out of the precompiled headers, which are built
# without it. In every tree they keep out of the shared units, so that the
# build type does not decide which names a unit holds (the face finder's
# network shares names with its neighbours).
function(lumira_hot_sources target)
  set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  if(CMAKE_BUILD_TYPE STREQUAL "Debug")
    set_source_files_properties(${ARGN} TARGET_DIRECTORY ${target} PROPERTIES COMPILE_OPTIONS -O2
      SKIP_PRECOMPILE_HEADERS ON)
  endif()
endfunction()

# lumira_library(<name> [SHARED] SOURCES <files...> [DEPS <targets...>] [PRIVATE_DEPS <targets...>])
# Every library sees the repository root as its include root, so that
# headers are included by their folder: "platform/base/WinTypes.h".
function(lumira_library name)
  cmake_parse_arguments(ARG "SHARED" "" "SOURCES;DEPS;PRIVATE_DEPS" ${ARGN})
  if(ARG_SHARED)
    add_library(${name} SHARED ${ARG_SOURCES})
  else()
    add_library(${name} STATIC ${ARG_SOURCES})
  endif()
  lumira_library_headers(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_PRIVATE_DEPS)
    target_link_libraries(${name} PRIVATE ${ARG_PRIVATE_DEPS})
  endif()
endfunction()

# Every test source includes GoogleTest, whose headers take longer to read
# than most tests take to compile: each test program reads them once.
set(LUMIRA_TEST_PCH <gtest/gtest.h> <algorithm> <atomic> <cstdint> <cstring> <filesystem>
    <functional> <map> <memory> <mutex> <string> <vector>)
# A test program's sources are compiled a batch at a time, as one unit each:
# most of a test source's compile goes into the headers of the code under
# test, which a batch reads once instead of once per file. Names a test file
# keeps to itself (its anonymous namespace, static functions) are therefore
# distinct across the files of its program.
set(LUMIRA_TEST_UNITY_BATCH 8 CACHE STRING "Test sources compiled together as one unit (0: all, OFF: one each)")
function(lumira_test_headers name)
  set_property(GLOBAL APPEND PROPERTY LUMIRA_PCH_TESTS ${name})
  if(LUMIRA_TEST_UNITY_BATCH)
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE ${LUMIRA_TEST_UNITY_BATCH})
  elseif(LUMIRA_TEST_UNITY_BATCH STREQUAL "0")
    set_target_properties(${name} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  endif()
endfunction()

# The compile options a target's sources get: its own and those its
# libraries pass on (a package's -pthread, say), in a fixed order.
function(lumira_compile_options target out)
  get_target_property(options ${target} COMPILE_OPTIONS)
  if(NOT options)
    set(options)
  endif()
  set(seen)
  get_target_property(pending ${target} LINK_LIBRARIES)
  if(NOT pending)
    set(pending)
  endif()
  while(pending)
    list(POP_FRONT pending library)
    if(NOT TARGET ${library} OR library IN_LIST seen)
      continue()
    endif()
    list(APPEND seen ${library})
    get_target_property(passed ${library} INTERFACE_COMPILE_OPTIONS)
    if(passed)
      list(APPEND options ${passed})
    endif()
    get_target_property(next ${library} INTERFACE_LINK_LIBRARIES)
    if(next)
      list(APPEND pending ${next})
    endif()
  endwhile()
  list(REMOVE_DUPLICATES options)
  list(SORT options)
  set(${out} "${options}" PARENT_SCOPE)
endfunction()

# A target of its own that makes the precompiled header the targets of one
# kind share when they are compiled with the same options.
function(lumira_pch_owner owner headers options)
  set(source ${CMAKE_BINARY_DIR}/pch/${owner}.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT "// The shared precompiled header's own translation unit.\n")
  add_library(${owner} OBJECT ${source})
  set_property(TARGET ${owner} PROPERTY COMPILE_OPTIONS "${options}")
  target_precompile_headers(${owner} PRIVATE ${headers})
endfunction()

# The precompiled headers, once every target holds its final compile options
# (the fuzz targets add their instrumentation last). clang takes a header
# made with the same language, code-model, sanitizer and optimisation
# options whatever the include folders and extra macros of the source, so
# the libraries share one header per set of options and so do the test
# programs: made a handful of times instead of once per target. Other
# compilers are stricter and give every target its own.
function(lumira_precompile_headers)
  get_property(libraries GLOBAL PROPERTY LUMIRA_PCH_LIBRARIES)
  get_property(tests GLOBAL PROPERTY LUMIRA_PCH_TESTS)
  if(NOT CMAKE_CXX_COMPILER_ID MATCHES "Clang")
    foreach(name IN LISTS libraries)
      target_precompile_headers(${name} PRIVATE ${LUMIRA_LIBRARY_PCH})
    endforeach()
    foreach(name IN LISTS tests)
      target_precompile_headers(${name} PRIVATE ${LUMIRA_TEST_PCH})
    endforeach()
    return()
  endif()
  set(groups)
  foreach(kind IN ITEMS library test)
    if(kind STREQUAL "library")
      set(members ${libraries})
      set(headers ${LUMIRA_LIBRARY_PCH})
    else()
      set(members ${tests})
      set(headers ${LUMIRA_TEST_PCH})
    endif()
    set(keys)
    foreach(name IN LISTS members)
      lumira_compile_options(${name} options)
      get_target_property(visibility ${name} CXX_VISIBILITY_PRESET)
      get_target_property(inlines ${name} VISIBILITY_INLINES_HIDDEN)
      string(SHA1 key "${kind}${options}${visibility}${inlines}")
      string(SUBSTRING ${key} 0 8 key)
      set(owner lumira_${kind}_pch_${key})
      if(NOT TARGET ${owner})
        # Test programs are executables: their code is position-independent
        # as an executable's, which the header must match.
        if(kind STREQUAL "test")
          lumira_pch_owner(${owner} "${headers}" "${options};-fPIE")
          target_link_libraries(${owner} PRIVATE GTest::gtest)
        else()
          lumira_pch_owner(${owner} "${headers}" "${options}")
        endif()
        if(visibility)
          set_target_properties(${owner} PROPERTIES CXX_VISIBILITY_PRESET ${visibility})
        endif()
        if(inlines)
          set_target_properties(${owner} PROPERTIES VISIBILITY_INLINES_HIDDEN ${inlines})
        endif()
      endif()
      target_precompile_headers(${name} REUSE_FROM ${owner})
    endforeach()
  endforeach()
endfunction()

# The tests share the processors in two kinds of lane, which scripts/test
# hands ctest (--resource-spec-file): the GoogleTest cases and the other
# checks that keep a processor busy take a "cpus" lane each; the checks
# that drive a program on a virtual X server, which mostly wait for what
# the screen shows, take a "screens" lane, so that they wait beside the
# busy tests instead of in their place. A ctest run without the lanes runs
# every test as before. Direct gtest_discover_tests calls add this to the
# test properties.
set(LUMIRA_TEST_LANE RESOURCE_GROUPS cpus:1)

# lumira_test_lanes(<test> <seconds>...): called once every test exists;
# writes the ctest script that puts each check added with add_test in its
# lane and gives the named tests their cost (seconds on two processors),
# and has ctest read it after all tests (the calling folder's CTestTestfile
# is the last one read). Without a record of earlier runs, as in a fresh
# tree, ctest starts the dearest tests first: the longest checks then do
# not start last and keep the run waiting on them alone. The screen checks
# are told by their names.
function(lumira_test_lanes)
  set(screens)
  set(others)
  set(pending ${PROJECT_SOURCE_DIR})
  while(pending)
    list(POP_FRONT pending dir)
    get_property(tests DIRECTORY ${dir} PROPERTY TESTS)
    foreach(test IN LISTS tests)
      if(test MATCHES "app_lumira|_lumira_|xvfb")
        list(APPEND screens ${test})
      else()
        list(APPEND others ${test})
      endif()
    endforeach()
    get_property(children DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
    list(APPEND pending ${children})
  endwhile()
  set(script "# Written by lumira_test_lanes (cmake/Lumira.cmake).\n")
  foreach(test IN LISTS screens)
    # Unmeasured screen checks still start before the short cases.
    string(APPEND script "set_tests_properties([=[${test}]=] PROPERTIES RESOURCE_GROUPS screens:1 COST 30)\n")
  endforeach()
  foreach(test IN LISTS others)
    string(APPEND script "set_tests_properties([=[${test}]=] PROPERTIES RESOURCE_GROUPS cpus:1)\n")
  endforeach()
  set(costs ${ARGN})
  while(costs)
    list(POP_FRONT costs test seconds)
    string(APPEND script "set_tests_properties([=[${test}]=] PROPERTIES COST ${seconds})\n")
  endwhile()
  file(CONFIGURE OUTPUT ${CMAKE_CURRENT_BINARY_DIR}/lanes.cmake CONTENT "${script}" @ONLY)
  set_property(DIRECTORY APPEND PROPERTY TEST_INCLUDE_FILES ${CMAKE_CURRENT_BINARY_DIR}/lanes.cmake)
endfunction()

# lumira_test(<name> LABEL <folder> SOURCES <files...> [DEPS <targets...>])
# One GoogleTest executable per library. Tests run with HOME and the XDG
# folders pointed at a fresh temporary folder (see tests/support).
function(lumira_test name)
  cmake_parse_arguments(ARG "" "LABEL" "SOURCES;DEPS" ${ARGN})
  add_executable(${name} ${ARG_SOURCES})
  target_link_libraries(${name} PRIVATE lumira_test_support ${ARG_DEPS})
  lumira_test_headers(${name})
  lumira_program_dialogs(${name})
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 300 ${LUMIRA_TEST_LANE})
endfunction()

# The topic folders are found by a glob, which a build tree checks again at
# each build, so that a topic folder that comes in is built without a new
# configuration. A tree that is configured before each build anyway
# (scripts/build-release) turns the check off: `ninja -n` would otherwise
# always report the check as work still to do.
option(LUMIRA_GLOB_RECHECK "Check the globbed topic folders again at each build" ON)
if(LUMIRA_GLOB_RECHECK)
  set(LUMIRA_GLOB_CHECK CONFIGURE_DEPENDS)
else()
  set(LUMIRA_GLOB_CHECK)
endif()

# lumira_folder_library(<name>)
# A subsystem folder whose code lives in topic subfolders (foundation/ini,
# foundation/xml, ...): one library, each topic adds its sources with
# target_sources(<name> PRIVATE ...) in its own CMakeLists.txt.
function(lumira_folder_library name)
  file(GLOB topics ${LUMIRA_GLOB_CHECK} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  if(NOT topics)
    return()
  endif()
  add_library(${name} STATIC)
  lumira_library_headers(${name})
  target_include_directories(${name} PUBLIC ${PROJECT_SOURCE_DIR})
  foreach(topic IN LISTS topics)
    get_filename_component(dir ${topic} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
endfunction()

# lumira_folder_test(<name> LABEL <folder> DEPS <targets...>)
# The one test executable of such a folder library; each topic folder under
# tests/<folder>/ adds its test sources with target_sources(<name> PRIVATE ...).
function(lumira_folder_test name)
  cmake_parse_arguments(ARG "" "LABEL" "DEPS" ${ARGN})
  file(GLOB topics ${LUMIRA_GLOB_CHECK} ${CMAKE_CURRENT_SOURCE_DIR}/*/CMakeLists.txt)
  if(NOT topics)
    return()
  endif()
  add_executable(${name})
  target_link_libraries(${name} PRIVATE lumira_test_support ${ARG_DEPS})
  lumira_test_headers(${name})
  lumira_program_dialogs(${name})
  foreach(topic IN LISTS topics)
    get_filename_component(dir ${topic} DIRECTORY)
    add_subdirectory(${dir})
  endforeach()
  gtest_discover_tests(${name}
    DISCOVERY_MODE PRE_TEST
    DISCOVERY_TIMEOUT 60
    PROPERTIES LABELS ${ARG_LABEL} TIMEOUT 300 ${LUMIRA_TEST_LANE})
endfunction()

# lumira_palettes(<target> <folder>): the program data of the folder
# "Palette" (colour palettes, overlay panels) drawn into <folder> by
# scripts/resources/make-palettes before <target> builds; tests and benchmarks keep
# it beside their program, as the installed program does.
function(lumira_palettes target folder)
  add_custom_command(OUTPUT ${folder}/Sepia.bmp ${folder}/Fire.bmp
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/resources/make-palettes ${folder}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/resources/make-palettes ${PROJECT_SOURCE_DIR}/scripts/resources/make-crossfades)
  add_custom_target(${target}_palettes DEPENDS ${folder}/Sepia.bmp ${folder}/Fire.bmp)
  add_dependencies(${target} ${target}_palettes)
endfunction()

# lumira_program_dialogs(<target>): the dialog templates "dialogs/<id>.dlg"
# written beside <target> by scripts/resources/make-program-dialogs from the
# descriptions in scripts/resources/dialogs before it builds, and again
# whenever a description changes. The resource table finds them beside the
# program's texts; every test program keeps them beside itself, as the
# installed program does, since a test of one folder may open the dialogs
# of another.
function(lumira_program_dialogs target)
  file(GLOB descriptions ${LUMIRA_GLOB_CHECK} ${PROJECT_SOURCE_DIR}/scripts/resources/dialogs/*.dialogs)
  set(made ${CMAKE_CURRENT_BINARY_DIR}/${target}_dialogs.made)
  add_custom_command(OUTPUT ${made}
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/resources/make-program-dialogs $<TARGET_FILE_DIR:${target}>/dialogs
    COMMAND ${CMAKE_COMMAND} -E touch ${made}
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/resources/make-program-dialogs ${descriptions}
            ${PROJECT_SOURCE_DIR}/platform/user/UserTypes.h ${PROJECT_SOURCE_DIR}/platform/user/Controls.h
            ${PROJECT_SOURCE_DIR}/platform/user/CommonControls.h)
  add_custom_target(${target}_dialogs DEPENDS ${made})
  add_dependencies(${target} ${target}_dialogs)
endfunction()

# lumira_program_pictures(<target> <folder>): the program's own icons and
# cursors ("icons", "cursors") drawn into <folder> by scripts/resources/make-program-icons
# and scripts/resources/make-program-cursors before <target> builds; the main window
# refuses to start without its icon and drag cursor, so tests that make it
# keep them beside their program, as the installed program does.
function(lumira_program_pictures target folder)
  add_custom_command(OUTPUT ${folder}/icons/110.png ${folder}/cursors/1003.png
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/resources/make-program-icons ${folder}/icons
    COMMAND ${PROJECT_SOURCE_DIR}/scripts/resources/make-program-cursors ${folder}/cursors
    DEPENDS ${PROJECT_SOURCE_DIR}/scripts/resources/make-program-icons ${PROJECT_SOURCE_DIR}/scripts/resources/make-program-cursors)
  add_custom_target(${target}_pictures DEPENDS ${folder}/icons/110.png ${folder}/cursors/1003.png)
  add_dependencies(${target} ${target}_pictures)
endfunction()

# The system's own interpreter, which carries the packaged numpy that the
# numpy references of tests and benchmarks import; a python3 earlier on PATH
# (a user's own installation) may lack it.
find_program(LUMIRA_SYSTEM_PYTHON NAMES python3 PATHS /usr/bin NO_DEFAULT_PATH)
if(NOT LUMIRA_SYSTEM_PYTHON)
  find_program(LUMIRA_SYSTEM_PYTHON NAMES python3 REQUIRED)
endif()
