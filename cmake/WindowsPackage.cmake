# The Windows packages, both made from what `cmake --install` lays out (bin/ beside
# share/provokaro2/, see cmake/WindowsDeployment.cmake):
#   cpack -G ZIP    ProVokaro2-<version>-win64.zip, the portable program folder ProVokaro2/
#   cpack -G NSIS   ProVokaro2-<version>-win64.exe, an installer into Program Files
set(CPACK_GENERATOR ZIP NSIS)
set(CPACK_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_FILE_NAME ${PROJECT_NAME}-${PROJECT_VERSION}-win64)
set(CPACK_PACKAGE_VENDOR "ProVokaro2 developers")

# The zip holds one folder with the program and the delivered data files side by side: unpacked
# anywhere, the program keeps its data there. CPack lays out the installation first, and the
# script turns it into that folder.
set(CPACK_INCLUDE_TOPLEVEL_DIRECTORY OFF)
set(CPACK_PRE_BUILD_SCRIPTS ${PROJECT_SOURCE_DIR}/cmake/PortableFolder.cmake)
set(CPACK_PORTABLE_FOLDER ${PROJECT_NAME})
set(CPACK_DELIVERED_DIR ${DELIVERED_DIR})

# The installer puts the installation under Program Files, where the program finds its delivered
# files beside bin and keeps each learner's data in %APPDATA%\ProVokaro2, which the uninstaller
# leaves alone. Its texts are Japanese where Windows is, and so is the shortcut's name, which
# needs an installer of Unicode texts.
set(CPACK_NSIS_INSTALL_ROOT "$PROGRAMFILES64")
set(CPACK_PACKAGE_INSTALL_DIRECTORY ${PROJECT_NAME})
set(CPACK_PACKAGE_INSTALL_REGISTRY_KEY ${PROJECT_NAME})
set(CPACK_NSIS_PACKAGE_NAME ${PROJECT_NAME})
set(CPACK_NSIS_DISPLAY_NAME ${PROJECT_NAME})
set(CPACK_PACKAGE_EXECUTABLES ${PROJECT_NAME} "ProVokaro2 英単語ドリル")
# The uninstaller's shortcut beside it, which CPack names in English, is renamed once made, and
# removed by that name.
set(uninstall_shortcut "ProVokaro2 のアンインストール.lnk")
set(CPACK_NSIS_EXTRA_INSTALL_COMMANDS
    "Rename '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\Uninstall.lnk' '$SMPROGRAMS\\\\$STARTMENU_FOLDER\\\\${uninstall_shortcut}'")
set(CPACK_NSIS_DELETE_ICONS_EXTRA "Delete '$SMPROGRAMS\\\\$MUI_TEMP\\\\${uninstall_shortcut}'")
# The path Settings → Apps shows the icon from, in Windows' separators throughout (CPack writes
# the value out once more, which takes one level of backslashes).
set(CPACK_NSIS_INSTALLED_ICON_NAME "bin\\\\${PROJECT_NAME}.exe")
set(CPACK_NSIS_MUI_ICON ${PROJECT_BINARY_DIR}/desktop/ProVokaro2.ico)
set(CPACK_NSIS_MUI_UNIICON ${CPACK_NSIS_MUI_ICON})
set(CPACK_NSIS_URL_INFO_ABOUT ${PROJECT_HOMEPAGE_URL})
set(CPACK_NSIS_DEFINES "Target amd64-unicode")
