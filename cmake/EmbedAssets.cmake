# Carries the pictures listed in assets/catalogue.tsv (and the icon) inside the
# executable: one generated source pulls each file in with .incbin and lists
# name, kind and bytes in a table that the asset catalogue searches.
function(zavolant_embed_assets out_var)
  set(catalogue ${PROJECT_SOURCE_DIR}/assets/catalogue.tsv)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${catalogue})
  file(STRINGS ${catalogue} rows REGEX "^[A-Z]")
  list(APPEND rows "ICON\ticon")
  set(asm "")
  set(table "")
  set(files "")
  set(index 0)
  foreach(row IN LISTS rows)
    string(REPLACE "\t" ";" fields "${row}")
    list(GET fields 0 name)
    list(GET fields 1 kind)
    set(extension ${kind})
    if(kind STREQUAL "icon")
      set(extension bmp)
    endif()
    set(file ${PROJECT_SOURCE_DIR}/assets/${name}.${extension})
    list(APPEND files ${file})
    if(EMSCRIPTEN)
      # WebAssembly's objects give each datum a section and a size, and no
      # label at its end: the table adds the size.
      file(SIZE ${file} size)
      string(APPEND asm "    \".section .rodata.zavolant_asset_${index},\\\"\\\",@\\n\"\n    \".globl zavolant_asset_${index}\\n\"\n    \".type zavolant_asset_${index},@object\\n\"\n    \"zavolant_asset_${index}:\\n\"\n    \".incbin \\\"${file}\\\"\\n\"\n    \".size zavolant_asset_${index}, ${size}\\n\"\n")
      string(APPEND table "    {\"${name}\", media::AssetKind::${kind}, zavolant_asset_${index}, zavolant_asset_${index} + ${size}},\n")
      string(APPEND decls "extern const unsigned char zavolant_asset_${index}[];\n")
    else()
      string(APPEND asm "    \".balign 16\\n\"\n    \"zavolant_asset_${index}:\\n\"\n    \".incbin \\\"${file}\\\"\\n\"\n    \"zavolant_asset_${index}_end:\\n\"\n")
      string(APPEND table "    {\"${name}\", media::AssetKind::${kind}, zavolant_asset_${index}, zavolant_asset_${index}_end},\n")
      string(APPEND decls "extern const unsigned char zavolant_asset_${index}[];\nextern const unsigned char zavolant_asset_${index}_end[];\n")
    endif()
    math(EXPR index "${index} + 1")
  endforeach()
  if(EMSCRIPTEN)
    set(asm_start "")
    set(asm_end "")
  else()
    set(asm_start ".section .rodata")
    set(asm_end ".text")
  endif()
  set(source ${CMAKE_CURRENT_BINARY_DIR}/embedded_assets.cpp)
  file(CONFIGURE OUTPUT ${source} CONTENT [=[
// Generated from assets/catalogue.tsv; do not edit.
#include "media/EmbeddedAssets.h"

__asm__(
    "@asm_start@\n"
@asm@    "@asm_end@\n");

extern "C" {
@decls@}

namespace media {
const EmbeddedAsset embedded_assets[] = {
@table@};
const std::size_t embedded_asset_count = sizeof(embedded_assets) / sizeof(embedded_assets[0]);
}  // namespace media
]=] @ONLY)
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS "${files}")
  set(${out_var} ${source} PARENT_SCOPE)
endfunction()
