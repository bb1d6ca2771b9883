# What a Windows program needs beside it once installed, since a cross build has no windeployqt:
# the Qt plugins its Qt modules load at run time, and every DLL that it and they import that is not
# Windows' own, found by following the imports (cmake/FollowImports.cmake does it at install time).

# Installs them beside `executable`, a path under the install prefix, once the executable itself is
# installed.
function(install_windows_dlls executable)
  install(CODE "
    set(EXECUTABLE \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${executable}\")
    set(DLL_FOLDERS \"${QT_WINDOWS_BIN};${MINGW_DLL_FOLDERS}\")
    set(PLUGIN_FOLDER \"${QT_WINDOWS_PLUGINS}\")
    set(OBJDUMP \"${CMAKE_OBJDUMP}\")
    set(STRIP \"${CMAKE_STRIP}\")
    include(\"${PROJECT_SOURCE_DIR}/cmake/FollowImports.cmake\")
  ")
endfunction()
