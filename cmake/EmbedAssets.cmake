# Carries the pictures listed in assets/catalogue.tsv (and the icon) inside the
# executable: one generated source pulls each file in with .incbin and lists
# name, kind and bytes in a table that the asset catalogue searches.
# On the web, the rank pictures, which only a run's end shows, and the
# third stage's, which only a fast run reaches, go instead into a file of
# their own (ZAVOLANT_LATER_PICTURES, in the build folder) that the page
# fetches once the title shows: the title comes sooner. Their rows have no
# bytes, and the table says where in that file they are.
set(ZAVOLANT_LATER_PICTURES ${PROJECT_BINARY_DIR}/pictures.bin)
set(later_pictures "^(RANK_|BG3_)")
function(zavolant_embed_assets out_var)
  set(catalogue ${PROJECT_SOURCE_DIR}/assets/catalogue.tsv)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${catalogue})
  file(STRINGS ${catalogue} rows REGEX "^[A-Z]")
  list(APPEND rows "ICON\ticon")
  set(asm "")
  set(table "")
  set(files "")
  set(later_files "")
  set(later_places "")
  set(later_offset 0)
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
    if(EMSCRIPTEN AND name MATCHES "${later_pictures}")
      file(SIZE ${file} size)
      list(APPEND later_files ${file})
      string(APPEND table "    {\"${name}\", media::AssetKind::${kind}, nullptr, nullptr},\n")
      string(APPEND later_places "    {${later_offset}, ${size}},\n")
      math(EXPR later_offset "${later_offset} + ${size}")
    elseif(EMSCRIPTEN)
      # WebAssembly's objects give each datum a section and a size, and no
      # label at its end: the table adds the size.
      file(SIZE ${file} size)
      string(APPEND later_places "    {0, 0},\n")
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
    set(bytes [=[
namespace {
// Where each picture without bytes in the table is in the later file.
struct Place {
    std::size_t offset, size;
};
const Place later_places[] = {
@later_places@};
}  // namespace

std::span<const std::uint8_t> asset_bytes(const EmbeddedAsset& asset) {
    if (asset.begin) return {asset.begin, static_cast<std::size_t>(asset.end - asset.begin)};
    const Place& place = later_places[&asset - embedded_assets];
    const std::span<const std::uint8_t> file = later_file();
    // A file not had, or cut short, holds no bytes of the picture.
    if (file.size() < place.offset + place.size) return {};
    return file.subspan(place.offset, place.size);
}]=])
    string(CONFIGURE "${bytes}" bytes @ONLY)
    add_custom_command(OUTPUT ${ZAVOLANT_LATER_PICTURES}
      COMMAND ${CMAKE_COMMAND} -E cat ${later_files} > ${ZAVOLANT_LATER_PICTURES}
      DEPENDS ${later_files} ${catalogue}
      COMMENT "Joining the pictures that come after the title")
    add_custom_target(zavolant_later_pictures DEPENDS ${ZAVOLANT_LATER_PICTURES})
  else()
    set(asm_start ".section .rodata")
    set(asm_end ".text")
    set(bytes [=[
std::span<const std::uint8_t> asset_bytes(const EmbeddedAsset& asset) {
    return {asset.begin, static_cast<std::size_t>(asset.end - asset.begin)};
}]=])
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

@bytes@
}  // namespace media
]=] @ONLY)
  set_source_files_properties(${source} PROPERTIES OBJECT_DEPENDS "${files}")
  set(${out_var} ${source} PARENT_SCOPE)
endfunction()
