# Who answers for the game, and where it lives: placeholders under .example until real ones
# exist. The build's cache starts from them (the AppStream metainfo), and so does
# scripts/debian_files.cmake (debian/control, debian/copyright); the name stands in quotes,
# since the colon in it would make a mail reader take it for a group's name.
set(ZANDOR_DEFAULT_HOMEPAGE "https://zandor-velmarch.example")
set(ZANDOR_DEFAULT_MAINTAINER "\"Zandor: Velmarch developers\" <developers@zandor-velmarch.example>")
set(ZANDOR_DEFAULT_UPSTREAM_CONTACT "${ZANDOR_DEFAULT_MAINTAINER}")
