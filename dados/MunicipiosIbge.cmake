# The table of Brazilian municipalities and their IBGE codes goes into the
# programs as a byte array, generated at configure time from
# dados/municipios-ibge.tsv: nothing is looked up on disk at run time, and no
# byte of the file can clash with the C++ syntax around it.
#
#   conversor_gera_municipios(DESTINO) writes DESTINO (a .cpp) and makes the
#   configure step run again when the file changes.
function(conversor_gera_municipios destino)
  set(tsv ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/municipios-ibge.tsv)
  file(READ ${tsv} hex HEX)
  string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," CONVERSOR_MUNICIPIOS_BYTES "${hex}")
  configure_file(${CMAKE_CURRENT_FUNCTION_LIST_DIR}/MunicipiosIbge.cpp.in ${destino} @ONLY)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${tsv})
endfunction()
