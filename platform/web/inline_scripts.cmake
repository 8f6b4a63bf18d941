# cmake -DPAGE=index.html -DOUT=FILE -P inline_scripts.cmake: writes the page with each
# script it names beside it (<script src="NAME.js"></script>, not async) put in whole, so
# that the page a host serves is one file that runs before skyraid.js has come.
file(READ ${PAGE} page)
get_filename_component(folder ${PAGE} DIRECTORY)
string(REGEX MATCHALL "<script src=\"[a-z_]+\\.js\"></script>" tags "${page}")
foreach(tag IN LISTS tags)
  string(REGEX REPLACE "<script src=\"([a-z_]+\\.js)\"></script>" "\\1" name "${tag}")
  file(READ ${folder}/${name} script)
  string(REPLACE "${tag}" "<script>\n${script}</script>" page "${page}")
endforeach()
file(WRITE ${OUT} "${page}")
