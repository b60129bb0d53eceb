# Fails when a source of the core includes a layer above its own, when the
# window and the batch runner include each other, when a file of the tables'
# folders reaches src/banco through its includes, or when a file outside
# src/banco includes Firebird's headers. Run by the build (target
# verifica-camadas) with -DRAIZ=<source folder>.
#
# The layers, from the bottom: comum, banco, conversao, the tables (cidades,
# clientes, fornecedores), aplicacao/nucleo, and on top the window
# (aplicacao/janela) and the batch runner (aplicacao/lote).

cmake_policy(SET CMP0057 NEW)

function(camada caminho saida)
  if(caminho MATCHES "^comum/")
    set(${saida} 0 PARENT_SCOPE)
  elseif(caminho MATCHES "^banco/")
    set(${saida} 1 PARENT_SCOPE)
  elseif(caminho MATCHES "^conversao/")
    set(${saida} 2 PARENT_SCOPE)
  elseif(caminho MATCHES "^(cidades|clientes|fornecedores)/")
    set(${saida} 3 PARENT_SCOPE)
  elseif(caminho MATCHES "^aplicacao/nucleo/")
    set(${saida} 4 PARENT_SCOPE)
  elseif(caminho MATCHES "^aplicacao/janela/")
    set(${saida} 5 PARENT_SCOPE)
  elseif(caminho MATCHES "^aplicacao/lote/")
    set(${saida} 6 PARENT_SCOPE)
  else()
    set(${saida} -1 PARENT_SCOPE)
  endif()
endfunction()

set(NOMES 0 comum 1 banco 2 conversao 3 tabelas 4 nucleo 5 janela 6 lote)
set(falhas "")

file(GLOB_RECURSE fontes RELATIVE ${RAIZ}/src ${RAIZ}/src/*.h ${RAIZ}/src/*.cpp ${RAIZ}/src/*.h.in)
foreach(fonte IN LISTS fontes)
  camada(${fonte} propria)
  if(propria EQUAL -1)
    continue()
  endif()
  file(STRINGS ${RAIZ}/src/${fonte} linhas REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<]")
  foreach(linha IN LISTS linhas)
    string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*[\"<]([^\">]*)[\">].*$" "\\1" incluido "${linha}")
    if(incluido MATCHES "^(ibase\\.h|iberror\\.h|ib_util\\.h|firebird/)" AND NOT fonte MATCHES "^banco/")
      string(APPEND falhas "  src/${fonte}: <${incluido}>: Firebird's headers belong to src/banco alone\n")
      continue()
    endif()
    camada(${incluido} outra)
    if(outra EQUAL -1)
      continue()
    endif()
    # The window and the batch runner stand side by side on the top floor.
    if((propria EQUAL 5 AND outra EQUAL 6) OR (propria EQUAL 6 AND outra EQUAL 5) OR
       (propria LESS 5 AND outra GREATER propria))
      string(APPEND falhas "  src/${fonte}: \"${incluido}\" reaches up a layer\n")
    endif()
  endforeach()
endforeach()

# The tables' folders map rows and reach no database: nothing they include,
# directly or through the headers they include, is of src/banco.
foreach(fonte IN LISTS fontes)
  if(NOT fonte MATCHES "^(cidades|clientes|fornecedores)/")
    continue()
  endif()
  set(fila ${fonte})
  set(vistos "")
  while(fila)
    list(POP_FRONT fila atual)
    if(atual IN_LIST vistos)
      continue()
    endif()
    list(APPEND vistos ${atual})
    if(atual MATCHES "^banco/")
      string(APPEND falhas "  src/${fonte}: reaches src/${atual}: the tables map rows without a database\n")
      break()
    endif()
    if(NOT EXISTS ${RAIZ}/src/${atual})
      continue()
    endif()
    file(STRINGS ${RAIZ}/src/${atual} linhas REGEX "^[ \t]*#[ \t]*include[ \t]*\"")
    foreach(linha IN LISTS linhas)
      string(REGEX REPLACE "^[ \t]*#[ \t]*include[ \t]*\"([^\"]*)\".*$" "\\1" incluido "${linha}")
      camada(${incluido} outra)
      if(NOT outra EQUAL -1)
        list(APPEND fila ${incluido})
      endif()
    endforeach()
  endwhile()
endforeach()

# Tools and fuzz harnesses reach the database through the layer, too.
file(GLOB_RECURSE outros RELATIVE ${RAIZ} ${RAIZ}/ferramentas/*.h ${RAIZ}/ferramentas/*.cpp ${RAIZ}/fuzz/*.h
     ${RAIZ}/fuzz/*.cpp)
foreach(fonte IN LISTS outros)
  file(STRINGS ${RAIZ}/${fonte} linhas REGEX "^[ \t]*#[ \t]*include[ \t]*[\"<](ibase\\.h|iberror\\.h|firebird/)")
  foreach(linha IN LISTS linhas)
    string(APPEND falhas "  ${fonte}: ${linha}: Firebird's headers belong to src/banco alone\n")
  endforeach()
endforeach()

if(NOT falhas STREQUAL "")
  message(FATAL_ERROR "Includes across the layers:\n${falhas}")
endif()
