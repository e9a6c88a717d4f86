# Windows (mingw-w64): Keldrami.exe and KeldramiAdmin.exe, their program folders, and every test
# run under Wine.
set(cache_dir ${PROJECT_SOURCE_DIR}/.cache)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR})
enable_language(RC)

# Icon, manifest, version and skin pictures (resources/make_artwork.py draws the pictures).
set(resource_script ${PROJECT_SOURCE_DIR}/resources/Keldrami.rc)
file(GLOB resource_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/*.png
     ${PROJECT_SOURCE_DIR}/resources/*.ico ${PROJECT_SOURCE_DIR}/resources/*.manifest)
set_source_files_properties(${resource_script} PROPERTIES OBJECT_DEPENDS "${resource_files}"
  COMPILE_DEFINITIONS "KELDRAMI_VERSION_MAJOR=${PROJECT_VERSION_MAJOR};KELDRAMI_VERSION_MINOR=${PROJECT_VERSION_MINOR};KELDRAMI_VERSION_PATCH=${PROJECT_VERSION_PATCH}")

add_compile_definitions(UNICODE _UNICODE WIN32_LEAN_AND_MEAN NOMINMAX _WIN32_WINNT=0x0A00 WINVER=0x0A00)
add_compile_options($<$<COMPILE_LANGUAGE:CXX>:-Wall> $<$<COMPILE_LANGUAGE:CXX>:-Wextra>)
# No runtime DLLs to ship.
add_link_options(-static -static-libgcc -static-libstdc++)
# Each function in a section of its own, so that the linker keeps only what is called.
add_compile_options(-ffunction-sections -fdata-sections)
add_link_options(-Wl,--gc-sections)

# SQLite: Debian's sources as an amalgamation (scripts/setup), optimised for size and without the
# parts that no statement, trigger or test of the program uses. Only omissions that leave the
# amalgamation's ready-made parser whole: the parser of ATTACH, VACUUM, VIEW, ALTER TABLE, ANALYZE,
# REINDEX, virtual tables, common table expressions and window functions needs their code.
set(sqlite_dir ${cache_dir}/sqlite-amalgamation)
if(NOT EXISTS ${sqlite_dir}/sqlite3.c)
  message(FATAL_ERROR "SQLite amalgamation missing: run scripts/setup")
endif()
add_library(sqlite3 STATIC ${sqlite_dir}/sqlite3.c)
target_include_directories(sqlite3 PUBLIC ${sqlite_dir})
target_compile_options(sqlite3 PRIVATE -Os)
target_compile_definitions(sqlite3 PRIVATE SQLITE_OMIT_JSON SQLITE_OMIT_LOAD_EXTENSION SQLITE_OMIT_SHARED_CACHE
                           SQLITE_OMIT_DEPRECATED SQLITE_DEFAULT_MEMSTATUS=0)
target_compile_definitions(sqlite3 PRIVATE SQLITE_OMIT_AUTHORIZATION SQLITE_OMIT_AUTOINCREMENT SQLITE_OMIT_CHECK
                           SQLITE_OMIT_COMPILEOPTION_DIAGS SQLITE_OMIT_COMPLETE SQLITE_OMIT_DESERIALIZE
                           SQLITE_OMIT_FOREIGN_KEY SQLITE_OMIT_GENERATED_COLUMNS SQLITE_OMIT_GET_TABLE
                           SQLITE_OMIT_INCRBLOB SQLITE_OMIT_INTEGRITY_CHECK SQLITE_OMIT_INTROSPECTION_PRAGMAS
                           SQLITE_OMIT_PROGRESS_CALLBACK SQLITE_OMIT_TCL_VARIABLE SQLITE_OMIT_TRACE SQLITE_OMIT_WAL
                           SQLITE_UNTESTABLE)

# GoogleTest from Debian's sources.
set(gtest_force_shared_crt ON CACHE BOOL "" FORCE)
set(INSTALL_GTEST OFF CACHE BOOL "" FORCE)
add_subdirectory(/usr/src/googletest ${PROJECT_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)

set(win_libs psapi user32 gdi32 comctl32 comdlg32 shell32 shlwapi ole32 oleaut32 uuid oleacc
             advapi32 windowscodecs wtsapi32 version)

add_library(keldrami_core STATIC ${portable_sources} ${win_sources})
target_include_directories(keldrami_core PUBLIC ${PROJECT_SOURCE_DIR}/Sources)
# Optimised for size like SQLite: the program mostly waits, and its hot path (a scan tick) is spent
# in the system's accessibility calls, not in our code.
target_compile_options(keldrami_core PRIVATE -Os)
target_link_libraries(keldrami_core PUBLIC sqlite3 ${win_libs})

# One executable per edition, both from the same library: the entry point picks the edition.
# Each ships in a program folder of its own: the stripped executable, template databases made from
# the schema files, Skins\, the administrative templates in PolicyDefinitions\. The debug
# information stays beside the build, in <name>.debug, which the shipped executable names for a
# debugger.
file(GLOB skins CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/resources/Skins/*)
set(policy_admx ${PROJECT_SOURCE_DIR}/resources/PolicyDefinitions/Keldrami.admx)
set(policy_adml ${PROJECT_SOURCE_DIR}/resources/PolicyDefinitions/en-US/Keldrami.adml)
function(add_edition name entry dist_name)
  add_executable(${name} WIN32 ${PROJECT_SOURCE_DIR}/Sources/app/${entry} ${resource_script})
  target_link_libraries(${name} PRIVATE keldrami_core)
  # Sections aligned in the file as in memory: the loader maps the image instead of copying it
  # into private memory (Wine copies an image whose sections are not page-aligned in the file).
  target_link_options(${name} PRIVATE -municode -Wl,--file-alignment,4096)

  set(dist_dir ${PROJECT_BINARY_DIR}/${dist_name})
  set(shipped_exe ${dist_dir}/${name}.exe)
  set(debug_info ${PROJECT_BINARY_DIR}/${name}.debug)
  add_custom_command(OUTPUT ${shipped_exe} ${debug_info}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dist_dir}
    COMMAND ${CMAKE_OBJCOPY} --only-keep-debug $<TARGET_FILE:${name}> ${debug_info}
    COMMAND ${CMAKE_OBJCOPY} --strip-all --add-gnu-debuglink=${debug_info} $<TARGET_FILE:${name}> ${shipped_exe}
    DEPENDS ${name}
    COMMENT "Stripped ${name}.exe in build/win64/${dist_name}, its debug information in ${name}.debug")
  set(templates)
  foreach(db settings actmondb)
    set(schema ${PROJECT_SOURCE_DIR}/Sources/storage/${db}.sql)
    set(out ${dist_dir}/${db}.sqlite)
    add_custom_command(OUTPUT ${out}
      COMMAND ${CMAKE_COMMAND} -E make_directory ${dist_dir}
      COMMAND ${CMAKE_COMMAND} -E rm -f ${out}
      COMMAND sqlite3 -bail ${out} < ${schema}
      DEPENDS ${schema}
      COMMENT "Template database ${dist_name}/${db}.sqlite")
    list(APPEND templates ${out})
  endforeach()
  set(copy_skins)
  if(skins)
    set(copy_skins COMMAND ${CMAKE_COMMAND} -E copy_if_different ${skins} ${dist_dir}/Skins/)
  endif()
  add_custom_target(${dist_name} ALL
    COMMAND ${CMAKE_COMMAND} -E make_directory ${dist_dir}/Skins ${dist_dir}/PolicyDefinitions/en-US
    ${copy_skins}
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${policy_admx} ${dist_dir}/PolicyDefinitions/
    COMMAND ${CMAKE_COMMAND} -E copy_if_different ${policy_adml} ${dist_dir}/PolicyDefinitions/en-US/
    DEPENDS ${shipped_exe} ${templates} ${skins} ${policy_admx} ${policy_adml}
    COMMENT "Program folder build/win64/${dist_name}")
endfunction()
add_edition(Keldrami WinMain.cpp dist)
add_edition(KeldramiAdmin WinMainAdministered.cpp dist-admin)
set(dist_dir ${PROJECT_BINARY_DIR}/dist)
set(shipped_exe ${dist_dir}/Keldrami.exe)
set(templates ${dist_dir}/settings.sqlite ${dist_dir}/actmondb.sqlite)

# The installer of the program folder, named after the project's version.
find_program(MAKENSIS makensis REQUIRED)
set(installer_script ${PROJECT_SOURCE_DIR}/installer/Keldrami.nsi)
set(setup_exe ${PROJECT_BINARY_DIR}/Keldrami-${PROJECT_VERSION}-setup.exe)
add_custom_command(OUTPUT ${setup_exe}
  COMMAND ${MAKENSIS} -V2 -WX -DVERSION=${PROJECT_VERSION} -DDIST=${dist_dir}
          -DICON=${PROJECT_SOURCE_DIR}/resources/Keldrami.ico -DOUTFILE=${setup_exe} ${installer_script}
  DEPENDS ${installer_script} ${shipped_exe} ${templates} ${skins} ${policy_admx} ${policy_adml} dist
  COMMENT "Installer Keldrami-${PROJECT_VERSION}-setup.exe")
add_custom_target(installer ALL DEPENDS ${setup_exe})

# Portable tests, also run with Windows semantics.
add_executable(keldrami_tests ${portable_tests})
target_include_directories(keldrami_tests PRIVATE ${PROJECT_SOURCE_DIR}/Tests)
target_link_libraries(keldrami_tests PRIVATE keldrami_core gtest_main gmock)
keldrami_test_program(keldrami_tests)
add_test(NAME portable COMMAND keldrami_tests)

# Fixture programs: one executable per source file, with the resource script of the same name
# when there is one. SQLite is there for those that hold a database file the way another program
# would; the others link none of it.
file(GLOB fixture_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Tests/fixtures/*.cpp)
set(fixtures)
foreach(src ${fixture_sources})
  get_filename_component(name ${src} NAME_WE)
  set(fixture_resources)
  if(EXISTS ${PROJECT_SOURCE_DIR}/Tests/fixtures/${name}.rc)
    set(fixture_resources ${PROJECT_SOURCE_DIR}/Tests/fixtures/${name}.rc)
  endif()
  add_executable(${name} WIN32 ${src} ${fixture_resources})
  target_link_libraries(${name} PRIVATE sqlite3 ${win_libs})
  target_link_options(${name} PRIVATE -municode)
  list(APPEND fixtures ${name})
endforeach()

# Win32 tests: real windows and processes in the build's prefix.
file(GLOB_RECURSE win_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Tests/win/*.cpp)
if(win_tests)
  add_executable(win_tests ${win_tests} ${resource_script})
  target_include_directories(win_tests PRIVATE ${PROJECT_SOURCE_DIR}/Tests)
  target_link_libraries(win_tests PRIVATE keldrami_core gtest_main gmock)
  keldrami_test_program(win_tests <windows.h>)
  if(fixtures)
    add_dependencies(win_tests ${fixtures})
  endif()
  add_test(NAME win32 COMMAND win_tests --gtest_filter=-HighDpi.*)
  # The scaled windows on a screen at 144 DPI, in a fresh copy of the template prefix set so.
  add_test(NAME win32-dpi144 COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-fresh-prefix --dpi144
           $<TARGET_FILE:win_tests> --gtest_filter=HighDpi.*)
endif()

# Whole-program scenarios: each test binary runs in a fresh copy of a prepared prefix.
file(GLOB_RECURSE e2e_tests CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/Tests/e2e/*.cpp)
if(e2e_tests)
  add_executable(e2e_tests ${e2e_tests})
  target_include_directories(e2e_tests PRIVATE ${PROJECT_SOURCE_DIR}/Tests)
  target_link_libraries(e2e_tests PRIVATE keldrami_core gtest_main gmock)
  keldrami_test_program(e2e_tests <windows.h>)
  target_compile_definitions(e2e_tests PRIVATE KELDRAMI_VERSION_TEXT=L"${PROJECT_VERSION}"
                             KELDRAMI_SETUP_NAME=L"Keldrami-${PROJECT_VERSION}-setup.exe")
  add_dependencies(e2e_tests dist dist-admin installer ${fixtures})
  add_test(NAME e2e COMMAND ${PROJECT_SOURCE_DIR}/scripts/wine-fresh-prefix $<TARGET_FILE:e2e_tests>)
endif()

# The yardstick of bench_footprint.exe: a minimal window program, stripped like the shipped one.
add_executable(minimal_window WIN32 ${PROJECT_SOURCE_DIR}/bench/win/MinimalWindow.cpp)
target_link_options(minimal_window PRIVATE -municode -s)
# Its floor for a window that was shown: the same with the main window's standard controls.
add_executable(minimal_controls WIN32 ${PROJECT_SOURCE_DIR}/bench/win/MinimalWindow.cpp
                                      ${PROJECT_SOURCE_DIR}/bench/win/MinimalControls.rc)
target_compile_definitions(minimal_controls PRIVATE KELDRAMI_MINIMAL_CONTROLS)
target_link_options(minimal_controls PRIVATE -municode -s)

# Benchmarks under Wine, run by hand and not by ctest: one executable per bench/win/*Bench.cpp,
# named after it (BrowserReaderBench.cpp gives bench_browser_reader.exe: the browser reader's cost
# per scan tick in front of the fixture browsers; ScanTickBench.cpp gives bench_scan_tick.exe).
file(GLOB bench_win_sources CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/bench/win/*Bench.cpp)
foreach(src ${bench_win_sources})
  get_filename_component(stem ${src} NAME_WE)
  string(REGEX REPLACE "Bench$" "" stem ${stem})
  string(REGEX REPLACE "([a-z0-9])([A-Z])" "\\1_\\2" stem ${stem})
  string(TOLOWER "bench_${stem}" bench)
  add_executable(${bench} ${src})
  target_include_directories(${bench} PRIVATE ${PROJECT_SOURCE_DIR}/Tests)
  # GoogleTest for the assertion results of the whole-program helpers that drive the windows.
  target_link_libraries(${bench} PRIVATE keldrami_core gtest)
  add_dependencies(${bench} dist minimal_window minimal_controls ${fixtures})
endforeach()

# The README's pictures (scripts/pictures, run by hand): a program that seeds the data folder of an
# installed Keldrami with a month of use, and one that walks the running program's windows. Built
# only when the script asks for them; neither ships.
add_executable(picture_seed EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/pictures/PictureSeed.cpp)
target_link_options(picture_seed PRIVATE -municode)
add_executable(picture_step EXCLUDE_FROM_ALL ${PROJECT_SOURCE_DIR}/tools/pictures/PictureStep.cpp)
# GoogleTest for the assertion results of the whole-program helpers that drive the windows.
target_link_libraries(picture_step PRIVATE gtest)
foreach(tool picture_seed picture_step)
  target_include_directories(${tool} PRIVATE ${PROJECT_SOURCE_DIR}/Tests)
  target_link_libraries(${tool} PRIVATE keldrami_core)
endforeach()
