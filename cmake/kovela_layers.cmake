# Each layer's headers are reached as "<layer>/<file>.h" through an include root of its own that
# holds nothing but that layer's folder. A target sees the roots of the layers it links, so a
# layer that includes a header of a layer above it does not compile.
#
#   kovela_layer_includes(<target> <layer> PUBLIC|PRIVATE)
function(kovela_layer_includes target layer scope)
  set(root ${CMAKE_BINARY_DIR}/layers/${layer})
  file(MAKE_DIRECTORY ${root})
  file(CREATE_LINK ${CMAKE_CURRENT_SOURCE_DIR} ${root}/${layer} SYMBOLIC)
  target_include_directories(${target} ${scope} ${root})
endfunction()
