# Configuration that is not game logic: links and ad network ids. Set them with
# -D at configure time; the defaults are placeholders for the offline build.
set(STUNTLINE_LINK_PRIVACY "https://example.com/stuntline/privacy" CACHE STRING "Privacy policy page")
set(STUNTLINE_LINK_STORE_PAGE "https://example.com/stuntline" CACHE STRING "This game's store page")
set(STUNTLINE_LINK_MORE_GAMES "https://example.com/games" CACHE STRING "The maker's store page")
set(STUNTLINE_LINK_PROMO_MENU "https://example.com/games/promo" CACHE STRING "Cross-promoted game in the menu")
set(STUNTLINE_LINK_PROMO_CAR "https://example.com/games/car" CACHE STRING "Cross-promoted car game")
set(STUNTLINE_LINK_PROMO_TRUCK "https://example.com/games/truck" CACHE STRING "Cross-promoted truck game")
set(STUNTLINE_LINK_PROMO_ZOMBIE "https://example.com/games/zombie" CACHE STRING "Cross-promoted zombie game")
set(STUNTLINE_AD_APP_ID "offline-app" CACHE STRING "Mobile ads application id")
set(STUNTLINE_AD_BANNER_IDS "offline-banner-tl;offline-banner-tr;offline-banner-bl;offline-banner-br" CACHE STRING "Four banner ad-unit ids")
set(STUNTLINE_AD_INTERSTITIAL_ID "offline-interstitial" CACHE STRING "Interstitial ad-unit id")
set(STUNTLINE_AD_VIDEO_GAME_ID "offline-video" CACHE STRING "Video network game id")

# The banner ids are one list in the corners' order; the header gets one constant each.
list(LENGTH STUNTLINE_AD_BANNER_IDS banner_id_count)
if(NOT banner_id_count EQUAL 4)
  message(FATAL_ERROR "STUNTLINE_AD_BANNER_IDS needs four ids (top-left;top-right;bottom-left;bottom-right), got '${STUNTLINE_AD_BANNER_IDS}'")
endif()
list(GET STUNTLINE_AD_BANNER_IDS 0 STUNTLINE_AD_BANNER_TOP_LEFT)
list(GET STUNTLINE_AD_BANNER_IDS 1 STUNTLINE_AD_BANNER_TOP_RIGHT)
list(GET STUNTLINE_AD_BANNER_IDS 2 STUNTLINE_AD_BANNER_BOTTOM_LEFT)
list(GET STUNTLINE_AD_BANNER_IDS 3 STUNTLINE_AD_BANNER_BOTTOM_RIGHT)

configure_file(${PROJECT_SOURCE_DIR}/cmake/BuildSettings.h.in ${PROJECT_BINARY_DIR}/generated/BuildSettings.h @ONLY)
add_library(build_settings INTERFACE)
target_include_directories(build_settings INTERFACE ${PROJECT_BINARY_DIR}/generated)
