# Writes the site's service worker from its template: the cache's name is a hash of every file
# the worker keeps and of the template itself, so any change to the site makes a new cache.
#   cmake -DSITE=DIR -DFILES=a,b,... -DTEMPLATE=sw.js.in -DOUTPUT=DIR/sw.js -P site_hash.cmake
# FILES are the site's files relative to SITE, separated by commas.
foreach(var SITE FILES TEMPLATE OUTPUT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "site_hash.cmake: ${var} is not set")
  endif()
endforeach()

string(REPLACE "," ";" files "${FILES}")
list(SORT files)
file(SHA256 ${TEMPLATE} template_hash)
set(sums "sw.js.in ${template_hash}\n")
set(listed)
foreach(file IN LISTS files)
  if(NOT EXISTS ${SITE}/${file})
    message(FATAL_ERROR "site_hash.cmake: ${SITE}/${file} is missing")
  endif()
  file(SHA256 ${SITE}/${file} hash)
  string(APPEND sums "${file} ${hash}\n")
  list(APPEND listed "'${file}'")
endforeach()
string(SHA256 site_hash "${sums}")
string(SUBSTRING ${site_hash} 0 16 PUG_SITE_VERSION)
list(JOIN listed ",\n  " PUG_SITE_FILES)
configure_file(${TEMPLATE} ${OUTPUT} @ONLY)
# configure_file leaves an unchanged file as it was: the build must see it as newer than its inputs.
file(TOUCH_NOCREATE ${OUTPUT})
