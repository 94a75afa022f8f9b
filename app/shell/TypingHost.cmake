# The application's typing host, and the process-name hash of log lines that the settings
# store serves it: the system's own HMAC-SHA256 (CNG on Windows, libcrypto on the host).
set(SHELL_HASH_SOURCES ConfigManagerProcessHash.cpp)
if(WIN32)
    list(APPEND SHELL_HASH_SOURCES CryptoBcrypt.cpp)
    set(SHELL_HASH_LIBS bcrypt)
else()
    find_package(OpenSSL REQUIRED COMPONENTS Crypto)
    list(APPEND SHELL_HASH_SOURCES CryptoOpenSsl.cpp)
    set(SHELL_HASH_LIBS OpenSSL::Crypto)
endif()

varlune_library(varlune_typing_host
    SOURCES VarluneWindowsTypingHost.cpp
    LIBS varlune_shell_store varlune_engine_windows)
