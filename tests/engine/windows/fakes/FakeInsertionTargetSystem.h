#pragma once
// A scripted Windows for text insertion: windows with their threads and processes, processes
// with their tokens and mandatory labels. Every call is logged in order, and kernel handles
// are tracked so that a test sees any handle left open or closed twice.
#include <cstdint>
#include <cstring>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/windows/IInsertionTargetSystem.h"

namespace varlune::testing {

// The mandatory label a token answers with.
struct FakeLabel {
    bool nullSid = false;  // the label's SID pointer is null
    bool validSid = true;  // what IsValidSid answers
    std::vector<std::uint32_t> subAuthorities{0x2000};
};

// One process as the token calls see it.
struct FakeProcess {
    bool opens = true;       // OpenProcess succeeds
    bool tokenOpens = true;  // OpenProcessToken succeeds
    // The size the first GetTokenInformation reports; none for the label's real size.
    std::optional<std::uint32_t> reportedSize;
    bool informationReads = true;  // the second GetTokenInformation succeeds
    FakeLabel label;
};

class FakeInsertionTargetSystem final : public IInsertionTargetSystem {
  public:
    static constexpr KernelHandle kPseudoHandle = ~KernelHandle{0};

    // --- Script ---
    std::set<WindowHandle> windows;                   // windows that exist
    std::map<WindowHandle, std::uint32_t> threadOf;   // 0 when absent
    std::map<WindowHandle, std::uint32_t> processOf;  // 0 when absent
    std::map<std::uint32_t, FakeProcess> processes;   // by id; absent ids cannot be opened
    FakeProcess self;                                 // this process, through the pseudo-handle
    std::uint32_t currentThread = 1;
    std::uint32_t currentProcess = 100;
    bool attachSucceeds = true;
    bool foregroundSucceeds = true;     // SetForegroundWindow's answer
    bool foregroundTakesEffect = true;  // GetForegroundWindow then gives the window
    bool throwOnSetForeground = false;
    WindowHandle foreground = 0;

    // --- Record ---
    std::vector<std::string> log;

    std::size_t OpenHandles() const { return open_.size(); }
    int DoubleCloses() const { return doubleCloses_; }
    // Calls whose text starts with the prefix.
    std::size_t CountCalls(const std::string& prefix) const {
        std::size_t count = 0;
        for (const std::string& entry : log) {
            count += entry.rfind(prefix, 0) == 0 ? 1 : 0;
        }
        return count;
    }

    bool IsWindow(WindowHandle window) override {
        Log("IsWindow", window);
        return windows.count(window) != 0;
    }
    std::uint32_t CurrentThreadId() override {
        Log("CurrentThreadId");
        return currentThread;
    }
    std::uint32_t WindowThreadId(WindowHandle window) override {
        Log("WindowThreadId", window);
        return Find(threadOf, window);
    }
    bool AttachThreadInput(std::uint32_t from, std::uint32_t to, bool attach) override {
        log.push_back("AttachThreadInput(" + std::to_string(from) + "," + std::to_string(to) +
                      (attach ? ",attach)" : ",detach)"));
        return attachSucceeds;
    }
    bool SetForegroundWindow(WindowHandle window) override {
        Log("SetForegroundWindow", window);
        if (throwOnSetForeground) {
            throw std::runtime_error("SetForegroundWindow failed");
        }
        if (foregroundSucceeds && foregroundTakesEffect) {
            foreground = window;
        }
        return foregroundSucceeds;
    }
    WindowHandle ForegroundWindow() override {
        Log("ForegroundWindow");
        return foreground;
    }
    std::uint32_t CurrentProcessId() override {
        Log("CurrentProcessId");
        return currentProcess;
    }
    std::uint32_t WindowProcessId(WindowHandle window) override {
        Log("WindowProcessId", window);
        return Find(processOf, window);
    }
    KernelHandle CurrentProcess() override {
        Log("CurrentProcess");
        return kPseudoHandle;
    }
    KernelHandle OpenProcess(std::uint32_t access, bool inherit, std::uint32_t processId) override {
        log.push_back("OpenProcess(" + std::to_string(access) + (inherit ? ",inherit," : ",") +
                      std::to_string(processId) + ")");
        auto it = processes.find(processId);
        if (it == processes.end() || !it->second.opens) {
            return 0;
        }
        return Open(Kind::Process, processId);
    }
    KernelHandle OpenProcessToken(KernelHandle process, std::uint32_t access) override {
        log.push_back("OpenProcessToken(" + std::to_string(access) + ")");
        FakeProcess* owner = ProcessOf(process);
        if (owner == nullptr || !owner->tokenOpens) {
            return 0;
        }
        return Open(Kind::Token, process == kPseudoHandle ? kSelfId : handles_.at(process).id);
    }
    bool GetTokenInformation(KernelHandle token, std::uint32_t informationClass,
                             std::span<std::byte> buffer, std::uint32_t& returnLength) override {
        log.push_back("GetTokenInformation(" + std::to_string(informationClass) + "," +
                      std::to_string(buffer.size()) + ")");
        returnLength = 0;
        auto handle = handles_.find(token);
        if (handle == handles_.end() || handle->second.kind != Kind::Token ||
            open_.count(token) == 0) {
            return false;
        }
        const FakeProcess& owner =
            handle->second.id == kSelfId ? self : processes.at(handle->second.id);
        const std::uint32_t needed = owner.reportedSize.value_or(kLabelSize);
        if (buffer.size() < needed || buffer.size() < sizeof(void*)) {
            returnLength = needed;
            return false;
        }
        if (!owner.informationReads) {
            return false;
        }
        const void* sid = owner.label.nullSid ? nullptr : &owner.label;
        std::memcpy(buffer.data(), &sid, sizeof sid);
        returnLength = needed;
        return true;
    }
    bool IsValidSid(const void* sid) override {
        log.push_back("IsValidSid");
        return Label(sid).validSid;
    }
    std::uint8_t SidSubAuthorityCount(const void* sid) override {
        log.push_back("SidSubAuthorityCount");
        return static_cast<std::uint8_t>(Label(sid).subAuthorities.size());
    }
    std::uint32_t SidSubAuthority(const void* sid, std::uint32_t index) override {
        log.push_back("SidSubAuthority(" + std::to_string(index) + ")");
        return Label(sid).subAuthorities.at(index);
    }
    void CloseHandle(KernelHandle handle) override {
        log.push_back("CloseHandle");
        if (open_.erase(handle) == 0) {
            ++doubleCloses_;
        }
    }

  private:
    enum class Kind { Process, Token };
    struct Handle {
        Kind kind;
        std::uint32_t id;  // the process's id, kSelfId for this process
    };
    static constexpr std::uint32_t kSelfId = 0xFFFFFFFF;
    // A TOKEN_MANDATORY_LABEL with a SID of one sub-authority on 64-bit Windows.
    static constexpr std::uint32_t kLabelSize = 32;

    template <typename Key>
    static std::uint32_t Find(const std::map<Key, std::uint32_t>& map, Key key) {
        auto it = map.find(key);
        return it == map.end() ? 0 : it->second;
    }
    void Log(const char* name) { log.push_back(std::string(name) + "()"); }
    void Log(const char* name, WindowHandle window) {
        log.push_back(std::string(name) + "(" + std::to_string(window) + ")");
    }
    KernelHandle Open(Kind kind, std::uint32_t id) {
        const KernelHandle handle = nextHandle_;
        nextHandle_ += 4;
        handles_[handle] = {kind, id};
        open_.insert(handle);
        return handle;
    }
    FakeProcess* ProcessOf(KernelHandle process) {
        if (process == kPseudoHandle) {
            return &self;
        }
        auto it = handles_.find(process);
        if (it == handles_.end() || it->second.kind != Kind::Process || open_.count(process) == 0) {
            return nullptr;
        }
        return &processes.at(it->second.id);
    }
    // The label a SID pointer handed out by GetTokenInformation stands for.
    static const FakeLabel& Label(const void* sid) {
        if (sid == nullptr) {
            throw std::logic_error("a null SID was followed");
        }
        return *static_cast<const FakeLabel*>(sid);
    }

    KernelHandle nextHandle_ = 0x40;
    std::map<KernelHandle, Handle> handles_;
    std::set<KernelHandle> open_;
    int doubleCloses_ = 0;
};

}  // namespace varlune::testing
