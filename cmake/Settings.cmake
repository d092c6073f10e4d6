# Build-time settings. Each can be overridden on the command line of the
# programs that use it.
set(BRL_GAME_SERVER "127.0.0.1:4001" CACHE STRING "Game server address (host or host:port)")
set(BRL_GAME_PORT "4001" CACHE STRING "Default game server port")
set(BRL_CONTENT_URL "http://127.0.0.1:4080/content/" CACHE STRING "Content server base URL, ending with /")
set(BRL_RESOURCE_URL "http://127.0.0.1:4080/ressources/" CACHE STRING "Resource server base URL, ending with /")
set(BRL_WEB_URL "http://127.0.0.1:4080/" CACHE STRING "Web server root (translation files), ending with /")
# Password salt shared with the game server's account store: 32 bytes as hexadecimal.
set(BRL_SALT_HEX "6b1f3e9a5c27d84011f0a6b3c95e2d7748a1c0f39e65b2d817c4a9e03f5b6d21" CACHE STRING "Password salt, 64 hexadecimal digits")

if(NOT BRL_SALT_HEX MATCHES "^[0-9a-fA-F]+$")
  message(FATAL_ERROR "BRL_SALT_HEX must be 64 hexadecimal digits")
endif()
string(LENGTH "${BRL_SALT_HEX}" brl_salt_length)
if(NOT brl_salt_length EQUAL 64)
  message(FATAL_ERROR "BRL_SALT_HEX must be 64 hexadecimal digits")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/BuildSettings.h.in ${CMAKE_BINARY_DIR}/generated/brl/BuildSettings.h @ONLY)
add_library(brl_build_settings INTERFACE)
add_library(brl::build_settings ALIAS brl_build_settings)
target_include_directories(brl_build_settings INTERFACE ${CMAKE_BINARY_DIR}/generated)
