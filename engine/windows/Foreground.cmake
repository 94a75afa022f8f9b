# Game registry, lockable layers, foreground monitor and compatibility rules.
list(APPEND ENGINE_WINDOWS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GameRegistry.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MaintainableLayerManager.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CompatibilityMode.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ForegroundMonitor.cpp)
list(APPEND ENGINE_WIN32_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/GameRegistryWin32.cpp)
