# The donate panel's bundle, staged in the build tree: our own files as they
# are, RequireJS copied from npm, the page script joined from jQuery, avalon
# and our modules, and the style sheet compiled by lessc. Sets
# TELLBOX_DONATE_QRC, TELLBOX_DONATE_FILES and TELLBOX_DONATE_DIR (the
# staged page, which the browser tests serve).

set(TELLBOX_NODE_MODULES ${CMAKE_SOURCE_DIR}/node_modules CACHE PATH "npm packages of the donate panel")
find_program(TELLBOX_NODE NAMES node nodejs)
if(NOT TELLBOX_NODE)
    message(FATAL_ERROR "node not found: run scripts/setup.sh")
endif()

set(donate_src ${CMAKE_CURRENT_SOURCE_DIR}/donatemoney)
set(donate_stage ${CMAKE_CURRENT_BINARY_DIR}/donatemoney)
set(donate_page_src ${donate_src}/give_pannel)
set(donate_page ${donate_stage}/give_pannel)

set(npm_jquery ${TELLBOX_NODE_MODULES}/jquery/dist/jquery.js)
set(npm_avalon ${TELLBOX_NODE_MODULES}/avalon2/dist/avalon.js)
set(npm_require ${TELLBOX_NODE_MODULES}/requirejs/require.js)
set(npm_lessc ${TELLBOX_NODE_MODULES}/less/bin/lessc)
foreach(file ${npm_jquery} ${npm_avalon} ${npm_require} ${npm_lessc})
    if(NOT EXISTS ${file})
        message(FATAL_ERROR "${file} is missing: run scripts/setup.sh")
    endif()
endforeach()

# Our files, copied as they are.
set(donate_own index.html less/reward.less css/img/ui_reward.png css/img/qrcode.png)
set(TELLBOX_DONATE_FILES)
foreach(file ${donate_own})
    add_custom_command(
        OUTPUT ${donate_page}/${file}
        COMMAND ${CMAKE_COMMAND} -E copy ${donate_page_src}/${file} ${donate_page}/${file}
        DEPENDS ${donate_page_src}/${file}
        VERBATIM)
    list(APPEND TELLBOX_DONATE_FILES ${donate_page}/${file})
endforeach()

add_custom_command(
    OUTPUT ${donate_page}/js/lib/requirejs/require.js
    COMMAND ${CMAKE_COMMAND} -E copy ${npm_require} ${donate_page}/js/lib/requirejs/require.js
    DEPENDS ${npm_require}
    VERBATIM)
list(APPEND TELLBOX_DONATE_FILES ${donate_page}/js/lib/requirejs/require.js)

# The page script: jQuery, avalon between our two wrapper parts (see
# loadguard-before.js), then our modules and load().
set(modules observer panelApi util collect dataServices main load-dev load)
set(load_parts ${npm_jquery} ${donate_page_src}/js/src/loadguard-before.js ${npm_avalon}
               ${donate_page_src}/js/src/loadguard-after.js)
foreach(module ${modules})
    list(APPEND load_parts ${donate_page_src}/js/src/${module}.js)
endforeach()
string(REPLACE ";" "|" load_inputs "${load_parts}")
add_custom_command(
    OUTPUT ${donate_page}/js/load.js
    COMMAND ${CMAKE_COMMAND} -DOUTPUT=${donate_page}/js/load.js -DINPUTS=${load_inputs}
            -P ${CMAKE_CURRENT_SOURCE_DIR}/tools/concat_files.cmake
    DEPENDS ${load_parts} ${CMAKE_CURRENT_SOURCE_DIR}/tools/concat_files.cmake
    COMMENT "Joining the donate panel's js/load.js"
    VERBATIM)
list(APPEND TELLBOX_DONATE_FILES ${donate_page}/js/load.js)

add_custom_command(
    OUTPUT ${donate_page}/css/reward.css
    COMMAND ${CMAKE_COMMAND} -E make_directory ${donate_page}/css
    COMMAND ${TELLBOX_NODE} ${npm_lessc} --no-color ${donate_page_src}/less/reward.less ${donate_page}/css/reward.css
    DEPENDS ${donate_page_src}/less/reward.less ${npm_lessc}
    COMMENT "Compiling the donate panel's css/reward.css"
    VERBATIM)
list(APPEND TELLBOX_DONATE_FILES ${donate_page}/css/reward.css)

configure_file(${donate_src}/donatemoney.qrc ${CMAKE_CURRENT_BINARY_DIR}/donatemoney.qrc COPYONLY)
set(TELLBOX_DONATE_QRC ${CMAKE_CURRENT_BINARY_DIR}/donatemoney.qrc)
set(TELLBOX_DONATE_DIR ${donate_page} CACHE INTERNAL "the staged donate page")
