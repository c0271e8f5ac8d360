# Build configuration of the app: the advertising ids and the store addresses, compiled in as a generated
# header (generated/astro_build_config.hpp). Set them with -D at configure time; an empty store address
# hides the icon that would open it.
set(ASTRO_ADS_APP_ID "ca-app-pub-0000000000000000~0000000000" CACHE STRING
    "advertising account id (38 characters; not read by the game)")
set(ASTRO_ADS_BANNER_ID "ca-app-pub-0000000000000000/0000000000" CACHE STRING
    "banner unit id (38 characters)")
set(ASTRO_ADS_INTERSTITIAL_ID "ca-app-pub-0000000000000000/0000000001" CACHE STRING
    "interstitial unit id (38 characters)")
# Out of the box every link goes to the project's own page; a store build sets its store's addresses.
set(ASTRO_HOMEPAGE_URL "https://github.com/astrobrick/astrobrick" CACHE STRING
    "the project's home page, named in the AppStream metainfo and opened by the game's links")
set(ASTRO_PUBLISHER "Astrobrick" CACHE STRING "the publisher's name, on the house adverts")
set(ASTRO_STORE_PUBLISHER_URL "${ASTRO_HOMEPAGE_URL}"
    CACHE STRING "the publisher's other games (the more-games icon; empty: no icon)")
set(ASTRO_STORE_DEVELOPER_URL "${ASTRO_HOMEPAGE_URL}"
    CACHE STRING "the maker's page (the adverts' pictures; empty: they open nothing)")

# The house network's policy: how many levels a new player wins before the first interstitial, and the
# game seconds of play (pauses and the card itself do not count) from one interstitial to the next.
set(ASTRO_ADS_FREE_LEVELS 4 CACHE STRING "levels a new player wins before the house network's first interstitial")
set(ASTRO_ADS_GAP_SECONDS 300 CACHE STRING "seconds of play from one house interstitial to the next")
foreach(number ASTRO_ADS_FREE_LEVELS ASTRO_ADS_GAP_SECONDS)
  if(NOT "${${number}}" MATCHES "^[0-9]+$")
    message(FATAL_ERROR "${number} is \"${${number}}\"; give a whole number of 0 or more, e.g. -D${number}=4")
  endif()
endforeach()

foreach(id ASTRO_ADS_APP_ID ASTRO_ADS_BANNER_ID ASTRO_ADS_INTERSTITIAL_ID)
  string(LENGTH "${${id}}" length)
  if(NOT length EQUAL 38)
    message(FATAL_ERROR "${id} is ${length} characters long; give the 38-character id, e.g. -D${id}=...")
  endif()
endforeach()
foreach(value ASTRO_ADS_APP_ID ASTRO_ADS_BANNER_ID ASTRO_ADS_INTERSTITIAL_ID ASTRO_PUBLISHER
        ASTRO_STORE_PUBLISHER_URL ASTRO_STORE_DEVELOPER_URL ASTRO_HOMEPAGE_URL)
  if("${${value}}" MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "${value} contains a quote, backslash or line break; give a plain value")
  endif()
endforeach()

configure_file(${PROJECT_SOURCE_DIR}/cmake/astro_build_config.hpp.in
               ${PROJECT_BINARY_DIR}/generated/astro_build_config.hpp @ONLY)
target_include_directories(astro_app PUBLIC ${PROJECT_BINARY_DIR}/generated)
