// Drives the running program with real X input (the XTest extension) on the display named
// by DISPLAY, the way a user does with the mouse: opens product kinds from two groups of
// the category tree, opens the drop-downs of their filter pages and clicks entries in the
// drop-down lists. After every choice it waits (bounded) for the page to show the result
// of the choice, without any further input. A choice whose result appears only once the
// mouse moves again is a stale step; a window other than the main window (a message box)
// is an error. Exit status 0 when every step showed its result in time and no other window
// came up.
//
// Usage: real_input_driver CATEGORY_FILE STEPS SCREENSHOT_DIR
//
// It knows of the program only what a user sees: the window's title, the layout of the
// main window (header strip, category tree on the left, the page on the right), the look
// of a drop-down (grey border, or the focus ring) and of its list (the highlighted entry).
// The drop-downs are found on the screen, not by position.
#include <X11/extensions/XTest.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

constexpr char kWindowTitle[] = "Tessaly2010 - 2010Parvex";
constexpr milliseconds kPoll{10};
// How long a choice may take to show on the page. The program needs some tens of
// milliseconds; a stale step waits for input that never comes (its own wait gives up
// after 20 s), so the bound only has to be far above the normal time.
constexpr milliseconds kResultBound{8000};
// A program that goes stale does so again and again: the run stops at this many.
constexpr int kEnoughStaleSteps = 5;
// Pictures of the screen kept for failures.
constexpr int kMostPictures = 3;

struct Rect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
    int bottom() const { return y + h; }
    bool operator==(const Rect& other) const = default;
};

// Rows of the screen: [top, bottom).
struct Band {
    int top = 0;
    int bottom = 0;
};

class Failure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Calls `probe` every kPoll until it returns a value or `bound` has passed.
template <class T>
std::optional<T> pollFor(milliseconds bound, const std::function<std::optional<T>()>& probe) {
    const auto deadline = Clock::now() + bound;
    for (;;) {
        if (std::optional<T> value = probe())
            return value;
        if (Clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(kPoll);
    }
}

bool pollUntil(milliseconds bound, const std::function<bool()>& condition) {
    return pollFor<bool>(bound,
                         [&]() -> std::optional<bool> {
                             return condition() ? std::optional<bool>(true) : std::nullopt;
                         })
        .has_value();
}

struct Image {
    Rect area;
    std::vector<std::uint32_t> pixels; // 0xRRGGBB, row by row

    std::uint32_t at(int x, int y) const {
        return pixels[std::size_t(y - area.y) * std::size_t(area.w) + std::size_t(x - area.x)];
    }
    bool operator==(const Image& other) const = default;
    // The part of the image inside `part` (which lies within the image).
    Image crop(const Rect& part) const {
        Image out{part, {}};
        out.pixels.reserve(std::size_t(part.w) * std::size_t(part.h));
        for (int y = part.y; y < part.bottom(); ++y) {
            for (int x = part.x; x < part.x + part.w; ++x)
                out.pixels.push_back(at(x, y));
        }
        return out;
    }
};

int red(std::uint32_t p) {
    return int(p >> 16) & 0xFF;
}
int green(std::uint32_t p) {
    return int(p >> 8) & 0xFF;
}
int blue(std::uint32_t p) {
    return int(p) & 0xFF;
}

// The border of a drop-down (darker under the pointer), or the focus ring around the one
// that has the focus.
bool isDropDownEdge(std::uint32_t p) {
    const bool border = p == 0x767676 || p == 0x4F4F4F;
    const bool focusRing =
        red(p) >= 0xD0 && green(p) >= 0x80 && green(p) <= 0xC8 && blue(p) <= 0x60;
    return border || focusRing;
}

// The highlighted entry of an open drop-down list.
bool isListHighlight(std::uint32_t p) {
    return red(p) <= 0x60 && blue(p) >= 0xC0;
}

// The selected row of the category tree.
bool isTreeHighlight(std::uint32_t p) {
    return blue(p) - red(p) >= 40 && blue(p) >= 0x80;
}

// Windows come and go while the driver looks at them (a list closes, a window is made
// anew): a request on a window that is gone fails, and that failure is no error here.
int ignoreGoneWindows(Display*, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable ||
        error->error_code == BadMatch) {
        return 0;
    }
    char text[256] = {};
    XGetErrorText(error->display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "X error: %s\n", text);
    std::exit(1);
}

class XDisplay {
public:
    XDisplay() {
        XSetErrorHandler(ignoreGoneWindows);
        display_ = XOpenDisplay(nullptr);
        if (display_ == nullptr)
            throw Failure("cannot open the X display (DISPLAY is not set or not reachable)");
        root_ = DefaultRootWindow(display_);
        int event = 0, error = 0, major = 0, minor = 0;
        if (!XTestQueryExtension(display_, &event, &error, &major, &minor))
            throw Failure("the X server has no XTest extension");
    }
    ~XDisplay() { XCloseDisplay(display_); }
    XDisplay(const XDisplay&) = delete;
    XDisplay& operator=(const XDisplay&) = delete;

    Image grab(const Rect& area) {
        XImage* image = XGetImage(display_, root_, area.x, area.y, unsigned(area.w),
                                  unsigned(area.h), AllPlanes, ZPixmap);
        if (image == nullptr)
            throw Failure("cannot read the screen");
        Image out{area, {}};
        out.pixels.reserve(std::size_t(area.w) * std::size_t(area.h));
        for (int y = 0; y < area.h; ++y) {
            for (int x = 0; x < area.w; ++x)
                out.pixels.push_back(std::uint32_t(XGetPixel(image, x, y)) & 0xFFFFFF);
        }
        XDestroyImage(image);
        return out;
    }

    void moveTo(int x, int y) {
        XTestFakeMotionEvent(display_, -1, x, y, CurrentTime);
        XSync(display_, False);
    }
    void click(int x, int y) {
        moveTo(x, y);
        XTestFakeButtonEvent(display_, 1, True, CurrentTime);
        XSync(display_, False);
        XTestFakeButtonEvent(display_, 1, False, CurrentTime);
        XSync(display_, False);
    }

    // The viewable windows at the top (children of the root window, no window manager).
    std::vector<Window> shownTopLevels() {
        std::vector<Window> out;
        Window rootReturn = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display_, root_, &rootReturn, &parent, &children, &count))
            return out;
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes attributes;
            if (XGetWindowAttributes(display_, children[i], &attributes) &&
                attributes.map_state == IsViewable) {
                out.push_back(children[i]);
            }
        }
        if (children != nullptr)
            XFree(children);
        return out;
    }

    std::string title(Window window) {
        char* name = nullptr;
        std::string out;
        if (XFetchName(display_, window, &name) && name != nullptr) {
            out = name;
            XFree(name);
        }
        return out;
    }

    Rect geometry(Window window) {
        XWindowAttributes a;
        if (!XGetWindowAttributes(display_, window, &a))
            throw Failure("a window went away");
        return {a.x, a.y, a.width, a.height};
    }

    bool isPopup(Window window) {
        XWindowAttributes a;
        return XGetWindowAttributes(display_, window, &a) && a.override_redirect;
    }

private:
    Display* display_ = nullptr;
    Window root_ = 0;
};

// The category file: a group per line, its kinds on the lines after it, each after a tab.
std::vector<int> kindsPerGroup(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw Failure("cannot read the category file " + path);
    std::vector<int> groups;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty())
            continue;
        if (line.front() == '\t') {
            if (groups.empty())
                throw Failure("the category file starts with a kind");
            ++groups.back();
        } else {
            groups.push_back(0);
        }
    }
    return groups;
}

struct DropDown {
    int x = 0;      // left edge
    int middle = 0; // vertical middle
};

class Session {
public:
    Session(XDisplay& x, Window window, std::vector<int> groups, std::string shots,
            std::string programLog)
        : x_(x), groups_(std::move(groups)), shots_(std::move(shots)),
          programLog_(std::move(programLog)),
          expanded_(groups_.size(), false) {
        const Rect w = x_.geometry(window);
        window_ = w;
        origin_ = {w.x, w.y};
        // The page: right of the tree and the splitter, below the header strip, without the
        // page's scroll bar.
        page_ = {w.x + 250, w.y + 66, w.w - 250 - 18, w.h - 66 - 2};
        tree_ = {w.x + 2, w.y + 66, 240, w.h - 66 - 40};
    }

    int staleSteps = 0;
    int otherWindows = 0;
    int steps = 0;
    std::vector<int> stepsInRow = std::vector<int>(32, 0);
    long longestMs = 0;

    // Finds the tree's rows: clicks where the first group is, and reads the highlighted row.
    void measureTree() {
        const auto band = pollFor<Band>(milliseconds(30000), [&] {
            x_.click(origin_.x + 46, origin_.y + 101);
            return pollFor<Band>(milliseconds(500), [&] { return treeBand(); });
        });
        if (!band)
            throw Failure("clicking the first group of the tree selected no row");
        treeTop_ = band->top;
        rowHeight_ = band->bottom - band->top;
        expanded_[0] = true; // a group opens when it becomes the current row
        std::printf("tree: first row at y=%d, rows %d px high\n", treeTop_, rowHeight_);
    }

    void openGroup(int group) {
        if (expanded_[std::size_t(group)])
            return;
        const Image before = x_.grab(tree_);
        clickTreeRow(groupRow(group));
        expanded_[std::size_t(group)] = true;
        // The group's kinds appear below it.
        if (!pollUntil(milliseconds(5000), [&] { return !(x_.grab(tree_) == before); }))
            throw Failure("the group " + std::to_string(group) + " did not open");
        settle(tree_);
    }

    // Clicks a kind in the tree and waits for its filter page.
    void openKind(int group, int kind) {
        openGroup(group);
        const Image before = x_.grab(page_);
        clickTreeRow(groupRow(group) + 1 + kind);
        const bool shown = pollUntil(milliseconds(20000), [&] {
            return !(x_.grab(page_) == before) && !dropDowns().empty();
        });
        if (!shown) {
            throw Failure("the filter page of kind " + std::to_string(kind) + " of group " +
                          std::to_string(group) + " did not come up");
        }
        settle(page_);
        checkWindows("opening a kind");
        firstValue_ = 0;
    }

    // The cascade on the open page: the first drop-down takes its values in turn; after each
    // of them every drop-down the choice brings up takes one of its values (never "all", the
    // value it shows), down to the row where one product is left.
    void runCascade(int count, int turn) {
        int last = 0; // the row chosen last on this page (0: none yet)
        for (int done = 0; done < count; ++done) {
            last = choose(last, [&](int row, int entries) {
                if (row > 1)
                    return 1 + (turn + done) % std::max(1, entries - 1);
                if (entries < 3)
                    throw Failure("the first drop-down offers fewer than two values");
                firstValue_ = firstValue_ % (entries - 1) + 1;
                return firstValue_;
            });
        }
    }

    // Every shown window but the main window is an error. (The main window's X window may
    // be made anew while the program runs, so it is known by its title.)
    void checkWindows(const std::string& when) {
        for (Window w : x_.shownTopLevels()) {
            if (x_.title(w) == kWindowTitle)
                continue;
            ++otherWindows;
            saveScreen("window");
            throw Failure("a window \"" + x_.title(w) + "\" came up (" + when + ")");
        }
    }

private:
    XDisplay& x_;
    std::vector<int> groups_;
    std::string shots_;
    // The program's log of the commands its main view handled (parvex.view.commands), or
    // empty: the program's own word that a choice reached it.
    std::string programLog_;

    int handledChoices() const {
        std::ifstream in(programLog_);
        int count = 0;
        for (std::string line; std::getline(in, line);) {
            if (line.find("handling ") != std::string::npos &&
                line.find("selectchanged://") != std::string::npos)
                ++count;
        }
        return count;
    }
    std::vector<bool> expanded_;
    struct {
        int x = 0, y = 0;
    } origin_;
    Rect window_;
    Rect page_;
    Rect tree_;
    int pictures_ = 0;
    int treeTop_ = 0;
    int rowHeight_ = 0;
    int firstValue_ = 0;

    // The highlighted row of the tree.
    std::optional<Band> treeBand() {
        const int column = tree_.x + 200;
        const Image image = x_.grab({column, tree_.y, 1, tree_.h});
        for (int y = tree_.y; y < tree_.bottom(); ++y) {
            if (!isTreeHighlight(image.at(column, y)))
                continue;
            int end = y;
            while (end < tree_.bottom() && isTreeHighlight(image.at(column, end)))
                ++end;
            if (end - y >= 8)
                return Band{y, end};
            y = end;
        }
        return std::nullopt;
    }

    int groupRow(int group) const {
        int row = 0;
        for (int g = 0; g < group; ++g)
            row += 1 + (expanded_[std::size_t(g)] ? groups_[std::size_t(g)] : 0);
        return row;
    }

    void clickTreeRow(int row) {
        x_.click(origin_.x + 80, treeTop_ + row * rowHeight_ + rowHeight_ / 2);
    }

    // The drop-downs of the page, top to bottom: the column of their left edges is the
    // leftmost one holding an edge at least 10 px high.
    std::vector<DropDown> dropDowns() { return dropDowns(x_.grab(page_)); }
    std::vector<DropDown> dropDowns(const Image& image) {
        const auto runsIn = [&](int column) {
            std::vector<DropDown> out;
            for (int y = page_.y; y < page_.bottom(); ++y) {
                if (!isDropDownEdge(image.at(column, y)))
                    continue;
                int end = y;
                while (end < page_.bottom() && isDropDownEdge(image.at(column, end)))
                    ++end;
                if (end - y >= 10)
                    out.push_back({column, (y + end) / 2});
                y = end;
            }
            return out;
        };
        // The drop-downs' left edges stand in one column, but the focus ring of the one
        // that has the focus lies a few pixels further left: the first column with edges
        // and the few after it are read together, a drop-down per row.
        std::vector<DropDown> found;
        int first = -1;
        for (int column = page_.x; column < page_.x + page_.w / 2; ++column) {
            if (first >= 0 && column > first + 8)
                break;
            for (const DropDown& d : runsIn(column)) {
                if (first < 0)
                    first = column;
                const bool known = std::any_of(found.begin(), found.end(), [&](const DropDown& k) {
                    return std::abs(k.middle - d.middle) <= 6;
                });
                if (!known)
                    found.push_back(d);
            }
        }
        std::sort(found.begin(), found.end(),
                  [](const DropDown& a, const DropDown& b) { return a.middle < b.middle; });
        return found;
    }

    std::optional<Window> openList() {
        for (Window w : x_.shownTopLevels()) {
            if (x_.isPopup(w) && x_.title(w) != kWindowTitle)
                return w;
        }
        return std::nullopt;
    }

    // The highlighted entry of the open list.
    std::optional<Band> listHighlight(const Rect& list) {
        const int column = list.x + 3;
        const Image image = x_.grab({column, list.y, 1, list.h});
        for (int y = list.y; y < list.bottom(); ++y) {
            if (!isListHighlight(image.at(column, y)))
                continue;
            int end = y;
            while (end < list.bottom() && isListHighlight(image.at(column, end)))
                ++end;
            return Band{y, end};
        }
        return std::nullopt;
    }

    // Waits until the area stays the same over three looks in a row.
    void settle(const Rect& area) {
        Image last = x_.grab(area);
        int same = 0;
        const bool still = pollUntil(milliseconds(5000), [&] {
            Image now = x_.grab(area);
            same = now == last ? same + 1 : 0;
            last = std::move(now);
            return same >= 3;
        });
        if (!still)
            throw Failure("the screen does not come to rest");
    }

    // One step: takes the row after `last` when the page offers it, else the first; opens its
    // drop-down, clicks the entry `pick(row, entries)` and waits for the rows below it to
    // change. The row is decided on the same look of the page that the result is compared
    // with: an answer to the choice before that reaches the screen late cannot make this
    // choice look as if it changed nothing. Returns the row chosen.
    int choose(int last, const std::function<int(int, int)>& pick) {
        // The pointer rests away from the page, so that no drop-down shows the look it has
        // under the pointer.
        x_.moveTo(origin_.x + 500, origin_.y + 30);
        settle(page_);
        const Image page = x_.grab(page_);
        const std::vector<DropDown> before = dropDowns(page);
        if (before.empty())
            throw Failure("the page shows no drop-down");
        const int row = int(before.size()) > last ? last + 1 : 1;
        ++steps;
        ++stepsInRow[std::size_t(std::min(row, 31))];
        const DropDown& target = before[std::size_t(row - 1)];
        // What the choice must change: the rows below the drop-down (the renderer shows the
        // chosen value in the drop-down itself by its own).
        const int top = target.middle + 14;
        const Rect below{page_.x, top, page_.w, page_.bottom() - top};
        const Image unchanged = page.crop(below);

        x_.click(target.x + 30, target.middle);
        const std::optional<Window> list =
            pollFor<Window>(milliseconds(5000), [&] { return openList(); });
        if (!list) {
            saveScreen("list");
            std::string where;
            for (const DropDown& d : before)
                where += " " + std::to_string(d.x) + "," + std::to_string(d.middle);
            throw Failure("step " + std::to_string(steps) + ": the drop-down in row " +
                          std::to_string(row) + " did not open; drop-downs seen at" + where);
        }
        const Rect area = x_.geometry(*list);
        const auto band = pollFor<Band>(milliseconds(3000), [&] { return listHighlight(area); });
        if (!band)
            throw Failure("the open list shows no highlighted entry");
        const int entryHeight = band->bottom - band->top;
        const int entries = std::max(1, int(std::lround((area.h - 2) / double(entryHeight))));
        const int entry = pick(row, entries);
        const double exact = (area.h - 2) / double(entries);
        const int y = area.y + 1 + int((entry + 0.5) * exact);
        x_.moveTo(area.x + area.w / 2, y);
        // The list follows the pointer: click once the entry under it is highlighted.
        if (!pollUntil(milliseconds(3000), [&] {
                const auto now = listHighlight(area);
                return now && now->top <= y && y < now->bottom;
            })) {
            throw Failure("the list did not highlight the entry under the pointer");
        }
        // What the list leaves on the screen when it closes, until the program paints the
        // page there again, is no sign of the choice's result; nor is the look of a drop-down
        // that the pointer is left over (its row is left out).
        const Image listLook = x_.grab(area);
        Band pointerRow{0, 0};
        for (const DropDown& d : before) {
            if (y >= d.middle - 12 && y < d.middle + 12)
                pointerRow = {d.middle - 12, d.middle + 12};
        }
        const auto shows = [&] {
            return changedBeyond(x_.grab(below), unchanged, listLook, pointerRow);
        };
        const int handledBefore = programLog_.empty() ? 0 : handledChoices();
        const auto clicked = Clock::now();
        x_.click(area.x + area.w / 2, y);
        if (!pollUntil(milliseconds(5000), [&] { return !openList(); }))
            throw Failure("the list stayed open after the click on an entry");
        // The program's word first: a choice it never handled is lost, whatever the screen
        // shows; and the page is looked at only once its answer is on the way, so that
        // nothing the closing list leaves behind passes for the answer.
        if (!programLog_.empty()) {
            if (!pollUntil(kResultBound, [&] { return handledChoices() > handledBefore; })) {
                saveScreen("lost");
                throw Failure("step " + std::to_string(steps) + ": the program never handled "
                              "the choice of entry " + std::to_string(entry) + " in row " +
                              std::to_string(row));
            }
        }

        if (pollUntil(kResultBound, shows)) {
            const auto ms = std::chrono::duration_cast<milliseconds>(Clock::now() - clicked);
            longestMs = std::max(longestMs, long(ms.count()));
            restAfterList(area);
            checkWindows("step " + std::to_string(steps));
            return row;
        }
        saveScreen("stale");
        // What a user then does: moves the mouse (over the header strip, away from the page).
        x_.moveTo(origin_.x + 500, origin_.y + 30);
        if (pollUntil(milliseconds(5000), shows)) {
            ++staleSteps;
            std::printf("STALE step %d (row %d, entry %d of %d): the page showed the choice only "
                        "after the mouse moved\n",
                        steps, row, entry, entries);
            if (staleSteps == kEnoughStaleSteps)
                throw Failure("stopped after " + std::to_string(staleSteps) + " stale steps");
            restAfterList(area);
            checkWindows("after stale step " + std::to_string(steps));
            return row;
        }
        throw Failure("step " + std::to_string(steps) + ": choosing entry " +
                      std::to_string(entry) + " in row " + std::to_string(row) +
                      " changed nothing on the page, also after the mouse moved");
    }

    // Whether `now` differs from `before` other than by what the closed list left behind,
    // outside the rows of `skipped`.
    static bool changedBeyond(const Image& now, const Image& before, const Image& list,
                              const Band& skipped) {
        const Rect& a = now.area;
        const Rect& l = list.area;
        for (int y = a.y; y < a.bottom(); ++y) {
            if (y >= skipped.top && y < skipped.bottom)
                continue;
            for (int x = a.x; x < a.x + a.w; ++x) {
                if (now.at(x, y) == before.at(x, y))
                    continue;
                const bool onList = x >= l.x && x < l.x + l.w && y >= l.y && y < l.bottom();
                if (!onList || now.at(x, y) != list.at(x, y))
                    return true;
            }
        }
        return false;
    }

    // Waits until the program has painted over the closed list (its left border no longer
    // runs down the whole list) and the page is at rest.
    void restAfterList(const Rect& list) {
        const bool painted = pollUntil(milliseconds(5000), [&] {
            const Image edge = x_.grab({list.x, list.y, 1, list.h});
            const auto border = std::count(edge.pixels.begin(), edge.pixels.end(), 0x767676u);
            return border < list.h - 4;
        });
        if (!painted)
            throw Failure("the page was not painted again where the list was");
        settle(page_);
    }

    // Keeps a picture of the main window as PPM in the screenshot folder.
    void saveScreen(const std::string& what) {
        if (pictures_ == kMostPictures)
            return;
        ++pictures_;
        const Image screen = x_.grab(window_);
        const std::string path =
            shots_ + "/real_input_" + what + "_step" + std::to_string(steps) + ".ppm";
        std::ofstream out(path, std::ios::binary);
        out << "P6\n" << screen.area.w << ' ' << screen.area.h << "\n255\n";
        for (std::uint32_t p : screen.pixels) {
            const char rgb[3] = {char(red(p)), char(green(p)), char(blue(p))};
            out.write(rgb, 3);
        }
        std::printf("screen saved to %s\n", path.c_str());
    }
};

Window waitForMainWindow(XDisplay& x) {
    const std::optional<Window> found =
        pollFor<Window>(milliseconds(90000), [&]() -> std::optional<Window> {
            for (Window w : x.shownTopLevels()) {
                if (x.title(w) == kWindowTitle)
                    return w;
            }
            return std::nullopt;
        });
    if (!found)
        throw Failure("the main window did not come up");
    return *found;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4 && argc != 5) {
        std::fprintf(stderr, "usage: %s CATEGORY_FILE STEPS SCREENSHOT_DIR [PROGRAM_LOG]\n",
                     argv[0]);
        return 2;
    }
    const int total = std::atoi(argv[2]);
    try {
        const std::vector<int> groups = kindsPerGroup(argv[1]);
        if (groups.size() < 2 || groups[0] < 1 || groups[1] < 1)
            throw Failure("the category file needs two groups with kinds");
        XDisplay x;
        const Window window = waitForMainWindow(x);
        Session session(x, window, groups, argv[3], argc == 5 ? argv[4] : "");
        session.measureTree();
        // Kinds of both groups: the first and the last of each.
        const std::pair<int, int> kinds[] = {
            {0, 0}, {1, 0}, {0, groups[0] - 1}, {1, groups[1] - 1}};
        for (int visit = 0; session.steps < total; ++visit) {
            const auto [group, kind] = kinds[visit % 4];
            session.openKind(group, kind);
            session.runCascade(std::min(10, total - session.steps), visit);
        }
        session.checkWindows("the end");
        std::string rows;
        for (std::size_t row = 1; row < session.stepsInRow.size(); ++row) {
            if (session.stepsInRow[row] > 0)
                rows += " " + std::to_string(row) + ":" + std::to_string(session.stepsInRow[row]);
        }
        std::printf("steps=%d (choices by row of the page:%s) stale=%d windows=%d longest wait "
                    "for a result=%ld ms\n",
                    session.steps, rows.c_str(), session.staleSteps, session.otherWindows,
                    session.longestMs);
        return session.staleSteps == 0 && session.otherWindows == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::printf("FAILED: %s\n", e.what());
        return 1;
    }
}
