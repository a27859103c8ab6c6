# The calculator page as one file: index.html with every stylesheet and script it
# names inlined, so the page opens from file:// and can start its worker from the
# inlined library's text.
#
#   cmake -DTEMPLATE=web/index.html -DDIR=build/web -DOUT=build/web/index.html -P inline.cmake
#
# <link rel="stylesheet" href="F"> becomes <style>F</style>; <script ... src="F"></script>
# becomes <script ...>F</script>, for F a file of DIR. Inside a script "</script" and
# "<!--" would end or confuse the element: they are written "<\/script" and "<\!--",
# which mean the same in JavaScript's strings and regular expressions.
file(READ ${TEMPLATE} page)
string(REGEX MATCHALL "(href|src)=\"[^\"]+\"" refs "${page}")
foreach(ref IN LISTS refs)
  string(REGEX REPLACE "^(href|src)=\"([^\"]+)\"$" "\\2" name "${ref}")
  if(NOT EXISTS ${DIR}/${name})
    message(FATAL_ERROR "inline.cmake: ${name} is not in ${DIR}")
  endif()
  file(READ ${DIR}/${name} text)
  if(ref MATCHES "^href")
    string(REPLACE "<link rel=\"stylesheet\" href=\"${name}\">" "<style>\n${text}\n</style>" page
                   "${page}")
  else()
    string(REPLACE "</script" "<\\/script" text "${text}")
    string(REPLACE "<!--" "<\\!--" text "${text}")
    string(REPLACE " src=\"${name}\"></script>" ">\n${text}\n</script>" page "${page}")
  endif()
endforeach()
file(WRITE ${OUT} "${page}")
