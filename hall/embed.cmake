# cmake -DOUT=file.cpp -DSQLITE="a.sql|..." -DPOSTGRES="a.sql|..." -DHTML=board.html -DJS=board.js -P embed.cmake
# Writes the board page and the numbered migrations into one source file.
function(raw var file)
  file(READ ${file} text)
  set(${var} "R\"hall_embed(${text})hall_embed\"" PARENT_SCOPE)
endfunction()

function(table var files)
  set(rows "")
  foreach(file IN LISTS files)
    get_filename_component(name ${file} NAME)
    string(REGEX MATCH "^([0-9]+)_" _ ${name})
    math(EXPR number "${CMAKE_MATCH_1}")
    raw(text ${file})
    string(APPEND rows "        {${number}, ${text}},\n")
  endforeach()
  set(${var} "${rows}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" SQLITE "${SQLITE}")
string(REPLACE "|" ";" POSTGRES "${POSTGRES}")
list(SORT SQLITE)
list(SORT POSTGRES)
table(sqlite_rows "${SQLITE}")
table(postgres_rows "${POSTGRES}")
raw(html ${HTML})
raw(js ${JS})
file(WRITE ${OUT}.new "// Made by embed.cmake from hall/migrations and hall/page.
#include \"embedded.h\"
#include \"migrations.h\"

const char* const kBoardHtml = ${html};
const char* const kBoardJs = ${js};

const std::vector<Migration>& Migrations(bool postgres) {
    static const std::vector<Migration> sqlite = {
${sqlite_rows}    };
    static const std::vector<Migration> postgresql = {
${postgres_rows}    };
    return postgres ? postgresql : sqlite;
}
")
file(COPY_FILE ${OUT}.new ${OUT} ONLY_IF_DIFFERENT)
file(REMOVE ${OUT}.new)
