cmake_minimum_required(VERSION 3.25)
# cmake -DQX_ROOT=<repository> [-DQX_CLANG_FORMAT=clang-format] -P QxFormatCheck.cmake: fails when a C++
# source is not formatted as .clang-format says (hand-laid tables sit between "// clang-format off" and
# "// clang-format on").

if(NOT QX_CLANG_FORMAT)
    find_program(QX_CLANG_FORMAT NAMES clang-format clang-format-14 REQUIRED)
endif()
file(GLOB_RECURSE sources RELATIVE ${QX_ROOT}
    ${QX_ROOT}/app/*.cpp ${QX_ROOT}/app/*.h ${QX_ROOT}/bench/*.cpp ${QX_ROOT}/bench/*.h
    ${QX_ROOT}/conversion/*.cpp ${QX_ROOT}/conversion/*.h ${QX_ROOT}/diagram/*.cpp ${QX_ROOT}/diagram/*.h
    ${QX_ROOT}/model/*.cpp ${QX_ROOT}/model/*.h ${QX_ROOT}/output/*.cpp ${QX_ROOT}/output/*.h
    ${QX_ROOT}/shell/*.cpp ${QX_ROOT}/shell/*.h ${QX_ROOT}/tests/*.cpp ${QX_ROOT}/tests/*.h)
list(LENGTH sources count)
execute_process(COMMAND ${QX_CLANG_FORMAT} --dry-run --Werror ${sources}
                WORKING_DIRECTORY ${QX_ROOT} RESULT_VARIABLE resultado ERROR_VARIABLE saida)
if(NOT resultado EQUAL 0)
    string(REGEX MATCHALL "[^\n]+: error: code should be clang-formatted" erros "${saida}")
    list(REMOVE_DUPLICATES erros)
    string(REPLACE ";" "\n" erros "${erros}")
    message(FATAL_ERROR "not formatted (run clang-format -i on them):\n${erros}")
endif()
message(STATUS "${count} sources formatted as .clang-format says")
