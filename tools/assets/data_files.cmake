# ZANDOR_DATA_FILES: the names of data_files.txt beside this file, the one list of the game's data
# files.
file(STRINGS ${CMAKE_CURRENT_LIST_DIR}/data_files.txt ZANDOR_DATA_FILES REGEX "^[^#]")
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
             ${CMAKE_CURRENT_LIST_DIR}/data_files.txt)
