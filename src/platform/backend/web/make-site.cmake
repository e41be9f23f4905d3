# Puts the game's site together after each link: only what the page loads (the page, the program,
# its data, the manifest and icons, the service worker), each text file also gzip- and
# brotli-compressed beside itself for servers that send such copies as they are.
#   cmake -DBIN=<link folder> -DLATER=<later package folder> -DSITE=<site folder> -DWEB=<this folder> -DICONS=<icon folder>
#         [-DGZIP=<gzip>] [-DBROTLI=<brotli>] -P make-site.cmake
file(MAKE_DIRECTORY ${SITE}/icons)
foreach(name brindlemoor.js brindlemoor.wasm brindlemoor.data)
  file(COPY_FILE ${BIN}/${name} ${SITE}/${name} ONLY_IF_DIFFERENT)
endforeach()
foreach(name brindlemoor-later.js brindlemoor-later.data)
  file(COPY_FILE ${LATER}/${name} ${SITE}/${name} ONLY_IF_DIFFERENT)
endforeach()
foreach(name brindlemoor-192.png brindlemoor-512.png brindlemoor-maskable-512.png)
  file(COPY_FILE ${ICONS}/${name} ${SITE}/icons/${name} ONLY_IF_DIFFERENT)
endforeach()
file(COPY_FILE ${WEB}/manifest.webmanifest ${SITE}/manifest.webmanifest ONLY_IF_DIFFERENT)

# The page learns the sizes of the big files, for its loading bar.
file(SIZE ${SITE}/brindlemoor.wasm wasm_size)
file(SIZE ${SITE}/brindlemoor.data data_size)
file(READ ${WEB}/index.html page)
string(REPLACE "/*@SIZES@*/{}" "{\"brindlemoor.wasm\": ${wasm_size}, \"brindlemoor.data\": ${data_size}}" page "${page}")
file(WRITE ${SITE}/index.html.new "${page}")
file(COPY_FILE ${SITE}/index.html.new ${SITE}/index.html ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/index.html.new)

# The build's version is the digest of all its files, so any change makes a new one.
set(kept index.html brindlemoor.js brindlemoor.wasm brindlemoor.data brindlemoor-later.js brindlemoor-later.data
  manifest.webmanifest
  icons/brindlemoor-192.png icons/brindlemoor-512.png icons/brindlemoor-maskable-512.png)
set(list "")
set(all "")
foreach(name ${kept})
  file(SHA256 ${SITE}/${name} digest)
  string(APPEND list "\n  { \"name\": \"${name}\", \"sha256\": \"${digest}\" },")
  string(APPEND all "${name} ${digest}\n")
endforeach()
string(REGEX REPLACE ",$" "\n" list "${list}")
string(SHA256 version "${all}")
string(SUBSTRING ${version} 0 16 version)
file(READ ${WEB}/sw.js worker)
string(REPLACE "@VERSION@" "${version}" worker "${worker}")
string(REPLACE "/*@FILES@*/[]" "[${list}]" worker "${worker}")
file(WRITE ${SITE}/sw.js.new "${worker}")
file(COPY_FILE ${SITE}/sw.js.new ${SITE}/sw.js ONLY_IF_DIFFERENT)
file(REMOVE ${SITE}/sw.js.new)

foreach(name index.html brindlemoor.js brindlemoor.wasm brindlemoor.data brindlemoor-later.js brindlemoor-later.data
    manifest.webmanifest sw.js)
  set(plain ${SITE}/${name})
  if(GZIP AND (NOT EXISTS ${plain}.gz OR ${plain} IS_NEWER_THAN ${plain}.gz))
    execute_process(COMMAND ${GZIP} -9 -n -k -f ${plain} COMMAND_ERROR_IS_FATAL ANY)
  endif()
  if(BROTLI AND (NOT EXISTS ${plain}.br OR ${plain} IS_NEWER_THAN ${plain}.br))
    execute_process(COMMAND ${BROTLI} -q 11 -k -f ${plain} COMMAND_ERROR_IS_FATAL ANY)
  endif()
endforeach()
