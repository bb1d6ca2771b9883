# Run by CPack once it has laid out the installation, before it packs it: for the zip, moves the
# executable with its DLLs and plugins, and the delivered data files, into one folder. Kidou.dat
# beside the executable is what tells the program to keep its data there (core/folder/DataFolder.h).
if(NOT CPACK_GENERATOR STREQUAL "ZIP")
  return()
endif()
set(installed ${CPACK_TEMPORARY_DIRECTORY})
set(folder ${installed}/${CPACK_PORTABLE_FOLDER})
file(MAKE_DIRECTORY ${folder})
file(GLOB entries ${installed}/bin/* ${installed}/${CPACK_DELIVERED_DIR}/*)
foreach(entry IN LISTS entries)
  get_filename_component(name ${entry} NAME)
  file(RENAME ${entry} ${folder}/${name})
endforeach()
file(REMOVE_RECURSE ${installed}/bin ${installed}/share)
