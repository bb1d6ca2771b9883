# Sources name a header by its folder in the repository: #include "core/format/Table.h",
# #include "ui/toolkit/Sound.h". Exporting the repository root would let anything that links core
# include every header of the tree, those of the windows and the tests included, without
# depending on their libraries. Instead each library gets an include root of its own in the build
# tree that holds a single link, named like its folder, to its folder: it exports exactly its own
# headers under the names the sources already use.
function(add_include_root target)
  get_target_property(folder ${target} SOURCE_DIR)
  file(RELATIVE_PATH name ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/.. ${folder})
  set(root ${CMAKE_BINARY_DIR}/include/${target})
  get_filename_component(parent ${root}/${name} DIRECTORY)
  file(MAKE_DIRECTORY ${parent})
  file(CREATE_LINK ${folder} ${root}/${name} SYMBOLIC)
  target_include_directories(${target} PUBLIC ${root})
endfunction()
