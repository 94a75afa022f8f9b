/*
 * A test double for IKeyboardLayoutProbe that answers from per-layout tables a test fills in: one
 * maps scan codes to virtual keys, the other maps each virtual key to a queue of ToUnicodeEx
 * answers. Every ToUnicodeEx call is recorded, together with the buffer size and whether each key
 * state passed held only Caps Lock. A test stores a Layout, often SystemVersion, under a handle in
 * layouts and points threadLayout or foregroundLayout at that handle.
 */
#pragma once
// A keyboard layout probe answering from tables: scan code → virtual key, virtual key → what
// ToUnicodeEx returns with the key state it was given.
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "app/shell/SystemLayoutCheck.h"
#include "engine/core/VirtualKeys.h"

namespace varlune::shell::testing {

class FakeKeyboardLayoutProbe final : public IKeyboardLayoutProbe {
  public:
    // One ToUnicodeEx reply: the return value and the single UTF-16 unit written to the buffer.
    struct Answer {
        int result = 0;
        char16_t unit = 0;
    };

    KeyboardLayoutHandle CurrentThreadLayout() override { return threadLayout; }
    KeyboardLayoutHandle ForegroundLayout() override { return foregroundLayout; }
    std::uint32_t ScanCodeToVirtualKey(std::uint32_t scanCode,
                                       KeyboardLayoutHandle layout) override {
        // operator[] inserts an empty layout for an unknown handle, so an unknown handle and an
        // unmapped scan code both give virtual key 0.
        const auto& keys = layouts[layout].keys;
        const auto it = keys.find(scanCode);
        return it == keys.end() ? 0 : it->second;
    }
    int ToUnicodeEx(std::uint32_t virtualKey, std::uint32_t scanCode,
                    std::span<const std::uint8_t, 256> keyState, std::span<char16_t> buffer,
                    KeyboardLayoutHandle layout) override {
        calls.push_back({virtualKey, scanCode});
        // Once any call passes a state holding more than Caps Lock, this stays false.
        capsOnlyEveryTime = capsOnlyEveryTime && OnlyCapsLock(keyState);
        bufferSize = buffer.size();
        auto& answers = layouts[layout].answers[virtualKey];
        if (answers.empty()) {
            return 0;
        }
        const Answer answer = answers.front();
        // The front answer is removed only while others follow it, so the last answer repeats for
        // every later call.
        if (answers.size() > 1) {
            answers.erase(answers.begin());
        }
        buffer[0] = answer.unit;
        return answer.result;
    }

    struct Layout {
        std::map<std::uint32_t, std::uint32_t> keys;
        // Successive answers; the last one repeats.
        std::map<std::uint32_t, std::vector<Answer>> answers;
    };

    // The system version of the layout: É, Ç and À with Caps Lock on scan codes 3, 10, 11.
    static Layout SystemVersion() {
        Layout layout;
        layout.keys = {{3, 0x32}, {10, 0x39}, {11, 0x30}};
        layout.answers = {
            {0x32, {{1, u'\u00C9'}}}, {0x39, {{1, u'\u00C7'}}}, {0x30, {{1, u'\u00C0'}}}};
        return layout;
    }

    // Both handles default to 1, so a test that stores its layout under 1 needs to set nothing
    // else.
    KeyboardLayoutHandle threadLayout = 1;
    KeyboardLayoutHandle foregroundLayout = 1;
    std::map<KeyboardLayoutHandle, Layout> layouts;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> calls;
    bool capsOnlyEveryTime = true;
    std::size_t bufferSize = 0;

  private:
    static bool OnlyCapsLock(std::span<const std::uint8_t, 256> state) {
        for (std::size_t i = 0; i < state.size(); ++i) {
            // Caps Lock must be exactly 1 and every other byte 0; a pressed key's high bit fails
            // the check.
            if (state[i] != (i == virtual_keys::kVkCapital ? 1 : 0)) {
                return false;
            }
        }
        return true;
    }
};

}  // namespace varlune::shell::testing
