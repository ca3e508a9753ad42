# Tests under Wine run in copies of one template prefix per shape
# (architecture and Windows version, tools/wine-prefix.sh). Each shape is a
# ctest fixture: its setup test makes the template once, before any test
# that copies it, however many ctest -j starts at once, and shows in the
# log what the boot cost; its cleanup test, after the last of them, fails
# if a test wrote through a hard link into the template.
set(QM_WINE_PREFIX_TOOL ${PROJECT_SOURCE_DIR}/tools/wine-prefix.sh)
if(DEFINED ENV{QM_WINE_TEMPLATES})
  set(QM_WINE_TEMPLATES $ENV{QM_WINE_TEMPLATES})
else()
  set(QM_WINE_TEMPLATES ${PROJECT_SOURCE_DIR}/build/wine-templates)
endif()

# Wine runs as an ordinary user, as the program does on Windows: run as
# root, Wine lets a read-only file be written and replaced. The prefix
# for a command put behind it (tools/as-test-user.sh) hands that user the
# templates, whose files every copy shares as hard links (which Linux lets
# only their owner make), the build's prefixes, its Wine home and the test
# results, together with the folders the test names (OWNS).
function(qm_as_test_user out)
  set(cmd bash ${PROJECT_SOURCE_DIR}/tools/as-test-user.sh --owns ${QM_WINE_TEMPLATES}
          --owns ${CMAKE_BINARY_DIR}/wine-prefixes --owns ${CMAKE_BINARY_DIR}/wine-home
          --owns ${CMAKE_BINARY_DIR}/test-results)
  # With gcov counters, the programs write them beside the objects.
  if(QM_COVERAGE)
    list(APPEND cmd --owns ${CMAKE_BINARY_DIR})
  endif()
  foreach(dir ${ARGN})
    list(APPEND cmd --owns ${dir})
  endforeach()
  list(APPEND cmd --)
  set(${out} ${cmd} PARENT_SCOPE)
endfunction()

# A test that copies the template of ARCH (win64, win32) and VERSION
# (default, or what wine-prefix.sh --version takes).
function(qm_uses_wine_template test arch version)
  set(shape ${arch}-${version})
  set(options --arch ${arch})
  if(NOT version STREQUAL "default")
    list(APPEND options --version ${version})
  endif()
  get_property(made GLOBAL PROPERTY QM_WINE_SHAPES)
  if(NOT shape IN_LIST made)
    set_property(GLOBAL APPEND PROPERTY QM_WINE_SHAPES ${shape})
    qm_as_test_user(as_user)
    add_test(NAME wine_template_${shape}
             COMMAND ${as_user} bash ${QM_WINE_PREFIX_TOOL} --template ${options})
    add_test(NAME wine_template_${shape}_unchanged
             COMMAND bash ${QM_WINE_PREFIX_TOOL} --check ${options})
    set_tests_properties(wine_template_${shape} PROPERTIES FIXTURES_SETUP wine_${shape}
                         TIMEOUT 900)
    set_tests_properties(wine_template_${shape}_unchanged PROPERTIES
                         FIXTURES_CLEANUP wine_${shape})
  endif()
  set_property(TEST ${test} APPEND PROPERTY FIXTURES_REQUIRED wine_${shape})
endfunction()

# A Windows test program that ctest runs under Wine (the build's emulator,
# tools/wine-run.sh): in a copy of the 64-bit template of its own, so no
# two tests share a registry or a drive C:.
function(qm_wine_test test)
  qm_uses_wine_template(${test} win64 default)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
               QM_WINE_PREFIX=${CMAKE_BINARY_DIR}/wine-prefixes/${test})
endfunction()
