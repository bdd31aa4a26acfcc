# Fixed addresses of the carrier's services. Defaults are fictional addresses
# under a reserved documentation domain; the demo preset points them at the
# stand-in back office on this machine.
set(CARVELA_DEFAULT_SERVER_HOST "backoffice.carvela-freight.example" CACHE STRING "Default back-office server host")
set(CARVELA_DEFAULT_ENDPOINT "https://backoffice.carvela-freight.example/service.asmx" CACHE STRING "Default service endpoint (the normalised default host)")
set(CARVELA_TEST_ENDPOINT "https://test.carvela-freight.example/service.asmx" CACHE STRING "Test service endpoint, also the legacy endpoint")
set(CARVELA_SERVICE_NAMESPACE "https://ws.carvela-freight.example/" CACHE STRING "Namespace URI of the back-office operation (ends with /)")
set(CARVELA_FILE_SERVER_HOST "files.carvela-freight.example" CACHE STRING "Host of the carrier's file server")
set(CARVELA_ASSISTANT_ENDPOINT "https://tessel.carvela-freight.example/stream" CACHE STRING "Assistant endpoint")
set(CARVELA_FEEDBACK_ENDPOINT "https://tessel.carvela-freight.example/service.asmx" CACHE STRING "Assistant feedback endpoint")
set(CARVELA_SITE_NAME "carvela-freight.example" CACHE STRING "Maker's site name")
set(CARVELA_PRIVACY_BASE "https://www.carvela-freight.example/privacy/" CACHE STRING "Base address of the maker's privacy pages (ends with /)")
set(CARVELA_CONTACT_EMAIL "support@carvela-freight.example" CACHE STRING "Maker's contact e-mail address")
set(CARVELA_APP_VERSION "1.0.29+30" CACHE STRING "Version and build number of the app")
set(CARVELA_STORE_NAME "Carvela" CACHE STRING "Application name of the settings store and service name of the secret store")
# The desktop entry's name without ".desktop": the window announces it (the Wayland
# app id, the X11 desktop-file hint) so that docks group the window with its launcher.
set(CARVELA_APP_ID "example.carvela_freight.Carvela" CACHE STRING "Desktop application id, the installed desktop file's name")
set(CARVELA_MAX_ANSWER_BYTES "33554432" CACHE STRING "Largest answer body the app accepts, in bytes (32 MiB)")
set(CARVELA_EXTRA_CA_FILE "" CACHE FILEPATH "One extra CA certificate to trust besides the system's (demo builds only)")

string(REGEX MATCH "^([0-9]+)\\.([0-9]+)\\.([0-9]+)\\+([0-9]+)$" _carvela_version_ok "${CARVELA_APP_VERSION}")
if(NOT _carvela_version_ok)
    message(FATAL_ERROR "CARVELA_APP_VERSION must read MAJOR.MINOR.PATCH+BUILD, not '${CARVELA_APP_VERSION}'")
endif()
set(CARVELA_VERSION_MAJOR ${CMAKE_MATCH_1})
set(CARVELA_VERSION_MINOR ${CMAKE_MATCH_2})
set(CARVELA_VERSION_PATCH ${CMAKE_MATCH_3})
set(CARVELA_VERSION_BUILD ${CMAKE_MATCH_4})

configure_file(${CMAKE_CURRENT_LIST_DIR}/build_settings.h.in
               ${CMAKE_BINARY_DIR}/generated/carvela/build_settings.h @ONLY)
