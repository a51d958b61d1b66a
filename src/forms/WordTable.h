#pragma once

// Distinct words with dense ids, in the order first added. A search with word forms looks up
// every word of every record it reads here, so a slot holds a word's first 16 bytes and its
// length: most words compare without leaving the slot.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class WordTable
{
public:
    static constexpr std::uint32_t kAbsent = 0xFFFFFFFF;

    // `slots`: a power of two, what the table starts with.
    explicit WordTable(std::size_t slots = 1024) : slots_(slots) {}

    // A word's first 16 bytes, zero after its end, and its length.
    struct Key
    {
        std::uint64_t head = 0; // bytes 0 to 7, byte i in bits 8i to 8i+7
        std::uint64_t tail = 0; // bytes 8 to 15
        std::uint64_t size = 0;

        // Appends the next byte of the word.
        void Add(unsigned char byte)
        {
            if (size < 8)
                head |= std::uint64_t{byte} << (8 * size);
            else if (size < 16)
                tail |= std::uint64_t{byte} << (8 * (size - 8));
            ++size;
        }
    };

    static Key KeyOf(std::string_view word)
    {
        Key key;
        for (char c : word)
            key.Add(static_cast<unsigned char>(c));
        return key;
    }

    std::uint32_t Find(std::string_view word) const { return Find(word, KeyOf(word)); }

    // With the word's key made beforehand.
    std::uint32_t Find(std::string_view word, const Key& key) const
    {
        const std::size_t mask = slots_.size() - 1;
        for (std::size_t i = HashOf(key, word) & mask;; i = (i + 1) & mask) {
            const Slot& slot = slots_[i];
            if (slot.id == kAbsent)
                return kAbsent;
            if (slot.key.head == key.head && slot.key.tail == key.tail && slot.key.size == key.size &&
                (key.size <= 16 || words_[slot.id] == word))
                return slot.id;
        }
    }

    // The word's id; a new one when the word is not in the table yet.
    std::uint32_t Add(std::string_view word);
    // Makes room for `words` words in all, so that adding them moves nothing.
    void Reserve(std::size_t words);
    std::string_view Word(std::uint32_t id) const { return words_[id]; }
    std::size_t Size() const { return words_.size(); }

private:
    struct Slot
    {
        Key key;
        std::uint32_t id = kAbsent;
    };

    static std::uint64_t HashOf(const Key& key, std::string_view word)
    {
        std::uint64_t h = key.head * 0x9E3779B97F4A7C15u ^ (key.tail + key.size) * 0xC2B2AE3D27D4EB4Fu;
        for (std::size_t i = 16; i < word.size(); ++i)
            h = (h ^ static_cast<unsigned char>(word[i])) * 0x100000001B3u;
        h ^= h >> 31;
        h *= 0xD6E8FEB86659FD93u;
        return h ^ (h >> 32);
    }

    void Place(const Key& key, std::uint64_t hash, std::uint32_t id);

    std::vector<Slot> slots_; // a power of two, at most half full
    std::vector<std::string> words_;
};
