// Shelf packer: room for small rectangles in one page, in rows of about their height.
#pragma once

#include <cstddef>
#include <vector>

namespace engine::sdl {

/// Places rectangles in a page of a fixed size: each row (shelf) takes rectangles of about its height side
/// by side, and a rectangle given back leaves room that the next of its row can take. All its memory is
/// taken when it is made, so taking and giving never allocate.
class ShelfPacker {
  public:
    struct Place {
        int x = 0;
        int y = 0;
    };

    /// A page of `width` x `height`; no rectangle is narrower or lower than `smallest`.
    ShelfPacker(int width, int height, int smallest = 4);

    /// Room for a `w` x `h` rectangle, in a row between `h` and a quarter more high; false when the page has
    /// none.
    bool take(int w, int h, Place& out);
    /// Gives back the room of the `w` wide rectangle taken at `at`.
    void give(const Place& at, int w);
    /// Rectangles held now.
    [[nodiscard]] int held() const { return held_; }
    [[nodiscard]] int width() const { return width_; }
    [[nodiscard]] int height() const { return height_; }

  private:
    struct Span {
        int x = 0;
        int w = 0;
        bool used = false;
    };
    struct Shelf {
        int y = 0;
        int h = 0;
        int count = 0;  // spans in use, from spans_[block * maxSpans_]
        int block = 0;
    };
    Span* spans(std::size_t shelf) {
        return spans_.data() +
               static_cast<std::size_t>(shelves_[shelf].block) * static_cast<std::size_t>(maxSpans_);
    }
    [[nodiscard]] bool empty(std::size_t shelf) {
        return shelves_[shelf].count == 1 && !spans(shelf)[0].used;
    }
    // A row at `index` (rows are kept top to bottom) of one free span; false when no row is left.
    bool addShelf(std::size_t index, int y, int h);
    void removeShelf(std::size_t index);
    void split(std::size_t shelf, int span, int w);

    int width_;
    int height_;
    int smallest_;
    int maxSpans_;
    int top_ = 0;  // the lowest row's bottom edge
    int held_ = 0;
    std::vector<Shelf> shelves_;
    std::vector<int> freeBlocks_;  // blocks of spans_ no row uses
    std::vector<Span> spans_;
};

}  // namespace engine::sdl
