# Key mapper decisions, text emission and input repair.
list(APPEND ENGINE_WINDOWS_SOURCES
    ${CMAKE_CURRENT_LIST_DIR}/KeyDecision.cpp
    ${CMAKE_CURRENT_LIST_DIR}/TextEmissionResult.cpp
    ${CMAKE_CURRENT_LIST_DIR}/InputRecovery.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyMapper.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyMapperDecision.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyMapperEmission.cpp
    ${CMAKE_CURRENT_LIST_DIR}/KeyMapperRightAlt.cpp)
