# Low-level keyboard hook, shortcuts and the hook-silence watchdog.
list(APPEND ENGINE_WINDOWS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/KeyboardHook.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HookSilenceWatchdog.cpp)
list(APPEND ENGINE_WIN32_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/Win32KeyboardHookSystem.cpp)
list(APPEND ENGINE_WIN32_SYSTEM_LIBS user32 kernel32)
