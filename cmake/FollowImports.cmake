# Run at install time (see cmake/WindowsDeployment.cmake): copies beside EXECUTABLE each DLL it
# imports that one of DLL_FOLDERS holds, and each that those import in turn, with the plugins from
# PLUGIN_FOLDER that the Qt modules among them load; stripped as the executable is. A DLL none of
# the folders holds is Windows' own.

# The plugins a Qt module loads at run time, and without which it fails there: the platform the
# windows are drawn on, the backend of the sounds, the engine of the speech.
set(plugins_of_qt6gui platforms/qwindows.dll)
set(plugins_of_qt6multimedia multimedia/windowsmediaplugin.dll)
set(plugins_of_qt6texttospeech texttospeech/qtexttospeech_sapi.dll)

# Windows finds a DLL by its name in any case.
foreach(folder IN LISTS DLL_FOLDERS)
  file(GLOB dlls ${folder}/*.dll)
  foreach(dll IN LISTS dlls)
    get_filename_component(name ${dll} NAME)
    string(TOLOWER ${name} name)
    if(NOT DEFINED found_${name})
      set(found_${name} ${dll})
    endif()
  endforeach()
endforeach()

get_filename_component(bin ${EXECUTABLE} DIRECTORY)
set(installed)
set(queue ${EXECUTABLE})
while(queue)
  list(POP_FRONT queue file)
  execute_process(COMMAND ${OBJDUMP} -p ${file} OUTPUT_VARIABLE imports COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "DLL Name: [^\r\n]+" imports "${imports}")
  foreach(import IN LISTS imports)
    string(REGEX REPLACE "^DLL Name: *" "" name "${import}")
    string(STRIP ${name} name)
    string(TOLOWER ${name} name)
    if(NOT DEFINED found_${name} OR DEFINED copied_${name})
      continue()
    endif()
    set(copied_${name} TRUE)
    file(INSTALL ${found_${name}} DESTINATION ${bin})
    get_filename_component(copy ${found_${name}} NAME)
    list(APPEND installed ${bin}/${copy})
    list(APPEND queue ${found_${name}})
    string(REGEX REPLACE "\\.dll$" "" module ${name})
    foreach(plugin IN LISTS plugins_of_${module})
      get_filename_component(kind ${plugin} DIRECTORY)
      file(INSTALL ${PLUGIN_FOLDER}/${plugin} DESTINATION ${bin}/${kind})
      list(APPEND installed ${bin}/${plugin})
      list(APPEND queue ${PLUGIN_FOLDER}/${plugin})
    endforeach()
  endforeach()
endwhile()

if(CMAKE_INSTALL_DO_STRIP)
  foreach(file IN LISTS installed)
    execute_process(COMMAND ${STRIP} ${file} COMMAND_ERROR_IS_FATAL ANY)
  endforeach()
endif()
