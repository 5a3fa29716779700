# ZANDOR_DATA_FILES: the names of data_files.txt beside this file, the one list of the game's data
# files; of them ZANDOR_ASSET_FILES, the pictures and sounds the generator writes, and
# ZANDOR_DEMO_FILES, the demos that the demo maker plays (tools/demos).
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/data_files.txt ZANDOR_DATA_FILES REGEX "^[^#]")
set(ZANDOR_ASSET_FILES ${ZANDOR_DATA_FILES})
list(FILTER ZANDOR_ASSET_FILES EXCLUDE REGEX "\\.zvr$")
set(ZANDOR_DEMO_FILES ${ZANDOR_DATA_FILES})
list(FILTER ZANDOR_DEMO_FILES INCLUDE REGEX "\\.zvr$")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/data_files.txt)
