# Installs the build into a fresh prefix and checks the tree a desktop reads there: the programs, the shipped
# templates, the menu entry (which desktop-file-validate accepts), the icons, and the model types, whose cache
# update-mime-database builds and through which xdg-mime gives a binary and an XML model file our types and
# another XML file its own.
#   cmake -DQX_BUILD=<build folder> -DQX_DADOS=<tests/data> -DQX_PREFIXO=<scratch folder> -P instalacao.cmake
file(REMOVE_RECURSE "${QX_PREFIXO}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${QX_BUILD}" --prefix "${QX_PREFIXO}"
                RESULT_VARIABLE resultado OUTPUT_QUIET ERROR_VARIABLE erros)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "cmake --install falhou (${resultado}): ${erros}")
endif()
set(esperados bin/quadrix bin/quadrix-cli share/applications/quadrix.desktop share/mime/packages/quadrix.xml
    share/icons/hicolor/scalable/apps/quadrix.svg)
foreach(modelo mariadb postgresql sqlite)
    list(APPEND esperados share/quadrix/templates/${modelo}.xml)
endforeach()
foreach(tamanho 16 24 32 48 64 128 256)
    list(APPEND esperados share/icons/hicolor/${tamanho}x${tamanho}/apps/quadrix.png)
endforeach()
foreach(arquivo IN LISTS esperados)
    if(NOT EXISTS "${QX_PREFIXO}/${arquivo}")
        message(FATAL_ERROR "a instalação não tem ${arquivo}")
    endif()
endforeach()
find_program(VALIDADOR desktop-file-validate)
if(VALIDADOR)
    execute_process(COMMAND "${VALIDADOR}" "${QX_PREFIXO}/share/applications/quadrix.desktop"
                    RESULT_VARIABLE resultado OUTPUT_VARIABLE saida ERROR_VARIABLE saida)
    if(NOT resultado EQUAL 0 OR NOT saida STREQUAL "")
        message(FATAL_ERROR "desktop-file-validate recusou a entrada instalada: ${saida}")
    endif()
else()
    message(STATUS "desktop-file-validate ausente: entrada não validada")
endif()

find_program(ATUALIZE_MIME update-mime-database)
find_program(XDG_MIME xdg-mime)
if(NOT ATUALIZE_MIME OR NOT XDG_MIME)
    message(STATUS "update-mime-database ou xdg-mime ausente: tipos não conferidos")
    return()
endif()
execute_process(COMMAND "${ATUALIZE_MIME}" "${QX_PREFIXO}/share/mime" RESULT_VARIABLE resultado
                OUTPUT_QUIET ERROR_QUIET)
if(NOT resultado EQUAL 0)
    message(FATAL_ERROR "update-mime-database falhou (${resultado})")
endif()
file(WRITE "${QX_PREFIXO}/outro.xml" "<?xml version=\"1.0\"?>\n<MERCADO/>\n")
foreach(par "${QX_DADOS}/binario/conceitual.qxm=application/x-quadrix-modelo"
            "${QX_DADOS}/modelos/logico.xml=application/x-quadrix-modelo+xml"
            "${QX_PREFIXO}/outro.xml=application/xml")
    string(REPLACE "=" ";" par "${par}")
    list(GET par 0 arquivo)
    list(GET par 1 tipo)
    # The installed tree as the desktop's data folder, the system's types beneath it.
    execute_process(COMMAND "${CMAKE_COMMAND}" -E env "XDG_DATA_HOME=${QX_PREFIXO}/share"
                            "XDG_DATA_DIRS=/usr/local/share:/usr/share" XDG_CURRENT_DESKTOP=GNOME
                            "${XDG_MIME}" query filetype "${arquivo}"
                    OUTPUT_VARIABLE dito OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    if(NOT dito STREQUAL tipo)
        message(FATAL_ERROR "xdg-mime deu \"${dito}\" para ${arquivo}, esperado ${tipo}")
    endif()
endforeach()
file(REMOVE_RECURSE "${QX_PREFIXO}")
