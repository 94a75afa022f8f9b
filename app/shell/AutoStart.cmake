# Start with Windows: the platform-free rules over IAutoStartSystem, and the system itself
# (Win32 and the Windows Runtime on Windows, an empty one elsewhere).
if(WIN32)
    set(AUTOSTART_SYSTEM_SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/AutoStartWindows.cpp
        ${CMAKE_CURRENT_LIST_DIR}/StartupTaskWinRt.cpp)
    set(AUTOSTART_SYSTEM_LIBS varlune_shell_store_windows varlune_engine_win32 shell32 ole32 advapi32 uuid)
else()
    set(AUTOSTART_SYSTEM_SOURCES ${CMAKE_CURRENT_LIST_DIR}/AutoStartSystemUnavailable.cpp)
    set(AUTOSTART_SYSTEM_LIBS)
endif()

varlune_library(varlune_shell_autostart
    SOURCES
        ${CMAKE_CURRENT_LIST_DIR}/AutoStart.cpp
        ${CMAKE_CURRENT_LIST_DIR}/AutoStartNudge.cpp
        ${AUTOSTART_SYSTEM_SOURCES}
    LIBS varlune_shell_store varlune_ui_text
    PRIVATE_LIBS ${AUTOSTART_SYSTEM_LIBS})
