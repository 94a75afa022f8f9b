# Host interface, event raiser, the engine's Win32 layer, layout loading and the secure-input probe.
list(APPEND ENGINE_WINDOWS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/NullWindowsTypingHost.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ShortcutModifiers.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InjectionMarker.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ForegroundProcessIdentity.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LayoutLoader.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SecureInputProbe.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SecureInputFocus.cpp)
list(APPEND ENGINE_WIN32_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Win32.cpp
    ${CMAKE_CURRENT_LIST_DIR}/LateBoundFunction.cpp
    ${CMAKE_CURRENT_LIST_DIR}/RealWin32Api.cpp
    ${CMAKE_CURRENT_LIST_DIR}/SecureInputDetector.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Win32SecureInputSystem.cpp)
list(APPEND ENGINE_WIN32_SYSTEM_LIBS user32 kernel32 psapi ole32)
