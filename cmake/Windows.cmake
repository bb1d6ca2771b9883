# What the Windows build (cmake/MinGW.cmake) needs beyond the compiler: Qt for Windows, and Wine
# to run what the build makes, its tools as well as its tests.

# Qt 6 cross-built for x86_64-w64-mingw32 with the same MinGW-w64. It comes as an archive, which
# the build unpacks into its own folder; an unpacked Qt for MinGW elsewhere can stand in for it.
# moc, rcc and uic are Debian's own Qt 6 tools, which must be of the same version.
set(QT_WINDOWS_ARCHIVE
    ${PROJECT_SOURCE_DIR}/../shared/qt-windows/qt6-6.4.2-x86_64-w64-mingw32-posix.tar.xz
    CACHE FILEPATH "Qt 6 for x86_64-w64-mingw32, a .tar.xz holding the folder qt6-win64")
set(QT_WINDOWS_PREFIX "" CACHE PATH
    "An unpacked Qt 6 for x86_64-w64-mingw32 to build with, in place of QT_WINDOWS_ARCHIVE")
if(QT_WINDOWS_PREFIX)
  set(qt_prefix ${QT_WINDOWS_PREFIX})
else()
  get_filename_component(archive ${QT_WINDOWS_ARCHIVE} ABSOLUTE)
  if(NOT EXISTS ${archive})
    message(FATAL_ERROR
      "Qt for Windows is missing: there is no ${archive}.\n"
      "Give the archive with -DQT_WINDOWS_ARCHIVE=<file.tar.xz>, or an unpacked Qt 6 for "
      "x86_64-w64-mingw32 with -DQT_WINDOWS_PREFIX=<folder>.")
  endif()
  # Unpacked anew whenever another archive, or a changed one, is given.
  set(unpacked ${CMAKE_BINARY_DIR}/qt-windows)
  file(TIMESTAMP ${archive} archive_time UTC)
  file(SIZE ${archive} archive_size)
  set(stamp "${archive} ${archive_size} ${archive_time}")
  if(EXISTS ${unpacked}/archive.txt)
    file(READ ${unpacked}/archive.txt unpacked_stamp)
  endif()
  if(NOT unpacked_stamp STREQUAL stamp)
    message(STATUS "Unpacking ${archive}")
    file(REMOVE_RECURSE ${unpacked})
    file(ARCHIVE_EXTRACT INPUT ${archive} DESTINATION ${unpacked})
    file(WRITE ${unpacked}/archive.txt ${stamp})
  endif()
  set(qt_prefix ${unpacked}/qt6-win64)
endif()
if(NOT EXISTS ${qt_prefix}/lib/cmake/Qt6/Qt6Config.cmake OR NOT EXISTS ${qt_prefix}/bin/Qt6Core.dll)
  message(FATAL_ERROR "${qt_prefix} is not a Qt 6 for Windows: it has no lib/cmake/Qt6 or bin/Qt6Core.dll.")
endif()
# As Qt's own toolchain file does, with the prefix path inside the root path.
list(PREPEND CMAKE_FIND_ROOT_PATH ${qt_prefix})
list(PREPEND CMAKE_PREFIX_PATH ${qt_prefix}/lib/cmake)
set(QT_WINDOWS_BIN ${qt_prefix}/bin)
set(QT_WINDOWS_PLUGINS ${qt_prefix}/plugins)

# MinGW's own DLLs, which Qt's DLLs and ours import: the C++ library, the unwinder, the threads.
set(MINGW_DLL_FOLDERS /usr/lib/gcc/x86_64-w64-mingw32/12-posix /usr/x86_64-w64-mingw32/lib)

# GoogleTest is built from Debian's sources, for Windows.
if(BUILD_TESTING)
  set(INSTALL_GTEST OFF)
  add_subdirectory(/usr/src/googletest ${CMAKE_BINARY_DIR}/googletest EXCLUDE_FROM_ALL)
endif()

# Wine keeps its own Windows installation, the prefix, in the build folder; the build's tools and
# ctest run through it, finding Qt's and MinGW's DLLs where they are. The offscreen platform of the
# window tests draws only with the fonts of QT_QPA_FONTDIR: IPAPGothic, the face of the Linux
# suites, and none of those the windows look for on Windows.
set(WINE_PREFIX ${CMAKE_BINARY_DIR}/wine-prefix)
set(OFFSCREEN_FONTS ${CMAKE_BINARY_DIR}/offscreen-fonts)
file(COPY /usr/share/fonts/opentype/ipafont-gothic/ipagp.ttf DESTINATION ${OFFSCREEN_FONTS})
string(JOIN : dll_folders ${QT_WINDOWS_BIN} ${MINGW_DLL_FOLDERS})
set(CMAKE_CROSSCOMPILING_EMULATOR env QT_QPA_FONTDIR=${OFFSCREEN_FONTS} sh
                                  ${PROJECT_SOURCE_DIR}/cmake/RunInWine.sh ${WINE_PREFIX}
                                  ${dll_folders})
# The suites that listen to the program run the same way, with a sound server to play into.
set(HEARD_LAUNCHER env QT_QPA_FONTDIR=${OFFSCREEN_FONTS} sh
                   ${PROJECT_SOURCE_DIR}/cmake/HeardUnderWine.sh ${WINE_PREFIX} ${dll_folders})
# Wine sets its prefix up on the first run, which may take longer than the discovery of the tests
# is given; that first run happens here instead. Its windows go to Wine's null driver, which keeps
# them as Windows does without showing them anywhere: the tests that start the program with
# Windows' own platform need no display, and show nothing on one. Wine writes its registry out and
# takes the driver anew only once its server has ended, which is waited for.
set(wineserver env WINEPREFIX=${WINE_PREFIX} /usr/lib/wine/wineserver -w)
if(NOT EXISTS ${WINE_PREFIX}/system.reg)
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} wineboot --init OUTPUT_QUIET
                          ERROR_QUIET)
  execute_process(COMMAND ${wineserver})
endif()
file(STRINGS ${WINE_PREFIX}/user.reg null_driver REGEX "^\"Graphics\"=\"null\"$")
if(NOT null_driver)
  execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} reg add HKCU\\Software\\Wine\\Drivers
                          /v Graphics /d null /f OUTPUT_QUIET ERROR_QUIET)
  execute_process(COMMAND ${wineserver})
endif()
# The temporary folder of a suite is the one its environment names in PROVOKARO_TEMP (Windows
# expands it in the registry's TEMP and TMP as each program starts; cmake/RunInWine.sh gives
# Windows' own when none is named), so that a suite can have one of its own.
set(temp_variable %PROVOKARO_TEMP%)
if(EXISTS ${WINE_PREFIX}/temp-folder.txt)
  file(READ ${WINE_PREFIX}/temp-folder.txt temp_folder_set)
endif()
if(NOT temp_folder_set STREQUAL temp_variable)
  foreach(variable TEMP TMP)
    execute_process(COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR} reg add HKCU\\Environment
                            /v ${variable} /t REG_EXPAND_SZ /d ${temp_variable} /f
                            OUTPUT_QUIET ERROR_QUIET)
  endforeach()
  execute_process(COMMAND ${wineserver})
  file(WRITE ${WINE_PREFIX}/temp-folder.txt ${temp_variable})
endif()
# The window suites make their data folders under a folder named in Japanese, as a Japanese
# user's own temporary folder is (C:\Users\<name>\AppData\Local\Temp): a path that passes
# through the legacy code page anywhere loses its way there.
set(JAPANESE_TEMP ${CMAKE_BINARY_DIR}/一時フォルダー)
file(MAKE_DIRECTORY ${JAPANESE_TEMP})
string(REPLACE / \\ JAPANESE_WINE_TEMP "Z:${JAPANESE_TEMP}")
