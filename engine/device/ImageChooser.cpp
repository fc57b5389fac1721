/*
 * Shows a folder's pictures as a full-screen grid over the game and hands back the path of the one
 * tapped, or "" when nothing was picked. Open lists the folder, creates the chooser and builds its
 * screen, and a worker thread then decodes thumbnails that Update puts on the tiles from the main
 * thread. Choose and Cancel both end in Answer, which posts the reply, joins the worker and
 * destroys the screen. The flag answered_ keeps the reply to a single one whichever way the
 * chooser goes, and current_ points to the one that is open.
 */
#include "engine/device/ImageChooser.hpp"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <mutex>
#include <thread>

#include "engine/core/Log.hpp"
#include "engine/core/MainThread.hpp"
#include "engine/core/SceneObject.hpp"
#include "engine/device/CameraCapture.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/render/Texture2D.hpp"
#include "engine/ui/BackKey.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/LayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Text.hpp"

namespace engine {
namespace fs = std::filesystem;

// Decodes the thumbnails in the listing's order, away from the frames; the chooser takes what is done.
struct ImageChooser::Worker {
  // One decoded file on its way to the main thread. The index is the position in tiles_, and why
  // holds the decoder's reason when ok is false.
  struct Result {
    std::size_t index;
    bool ok;
    DecodedImage image;
    std::string why;
  };
  // Guards results and pending, which both threads or their callers reach; stop is atomic because
  // the worker reads it without the lock.
  std::mutex mutex;
  std::vector<Result> results;
  // Tiles still waiting for their outcome on screen. It falls in TakeThumbnails and not when a
  // decode ends, so with 12 tiles and 5 taken it is 7 even if the worker has finished more.
  int pending = 0;
  std::atomic<bool> stop{false};
  std::thread thread;
};

namespace {

const Color kBackdrop = Color::Hex("#17132a");
const Color kHeader = Color::Hex("#241d3f");
const Color kTile = Color::Hex("#2e2650");
const Color kThumbBack = Color::Hex("#1c1733");
const Color kInk = Color::Hex("#f1eeff");
const Color kSoftInk = Color::Hex("#a89fd0");
const Color kAccent = Color::Hex("#7b5cff");
const Color kBroken = Color::Hex("#ff8f8f");

// Goes by the extension alone, with ASCII capitals lowered, so "A.JPG" passes. A file whose
// content does not match its name is found out by the decoder and ends as a broken tile.
bool IsImageName(const fs::path& p) {
  std::string ext = p.extension().string();
  for (char& c : ext)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return ext == ".png" || ext == ".jpg" || ext == ".jpeg";
}

// Touches pass through these pictures unless the caller sets raycastTarget again, as the backdrop,
// grid, tiles and cancel button do. A thumbnail thus leaves the tap to the tile beneath it. An
// empty sprite name gives a plain area in the given colour.
Image& Picture(SceneObject& o, const std::string& sprite, Color color, bool sliced = false) {
  auto& img = o.AddComponent<Image>();
  img.sprite = sprite.empty() ? Sprites::White() : Sprites::Load(sprite);
  img.color = color;
  img.raycastTarget = false;
  if (sliced) img.type = Image::Type::Sliced;
  return img;
}

Text& Label(SceneObject& parent, const std::string& name, const std::string& text, int size, Vec2 anchor, Vec2 pos,
            Vec2 box, Color color, TextAnchor align = TextAnchor::MiddleCenter) {
  auto& t = CreateRect(parent, name, anchor, pos, box).AddComponent<Text>();
  t.SetText(text);
  t.fontSize = size;
  t.color = color;
  t.alignment = align;
  t.richText = false;  // file names are shown as they are
  t.bestFit = true;
  // Long text may shrink to half its size but not below 12: 60 goes down to 30, and 20 stops at
  // 12.
  t.minSize = std::max(12, size / 2);
  return t;
}

std::string Plural(std::size_t n, const std::string& one) {
  return std::to_string(n) + " " + one + (n == 1 ? "" : "s");
}

}  // namespace

ImageChooser::Listing ImageChooser::List(const std::string& folder) {
  Listing l;
  std::error_code ec;
  const fs::file_status st = fs::status(folder, ec);
  // Checked before ec, because a path that does not exist may set ec as well. A missing folder is
  // no error here: it leaves the list empty, and Open shows the empty screen for it.
  if (st.type() == fs::file_type::not_found) {
    l.missing = true;
    return l;
  }
  if (ec) {
    l.error = ec.message();
    return l;
  }
  if (!fs::is_directory(st)) {
    l.error = "not a folder";
    return l;
  }
  fs::directory_iterator it(folder, ec);
  if (ec) {
    l.error = ec.message();
    return l;
  }
  struct Entry {
    fs::file_time_type time;
    std::string name, path;
  };
  std::vector<Entry> entries;
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    if (ec) {
      l.error = ec.message();
      return l;
    }
    const fs::path& p = it->path();
    const std::string name = p.filename().string();
    std::error_code fileEc;
    // Hidden files, other extensions and anything but regular files are left out; a file that
    // cannot be examined is skipped without failing the whole listing.
    if (name.empty() || name[0] == '.' || !IsImageName(p) || !it->is_regular_file(fileEc)) continue;
    const auto time = it->last_write_time(fileEc);
    // A file whose time cannot be read gets the earliest one and so sorts after the dated files.
    entries.push_back({fileEc ? fs::file_time_type::min() : time, name, p.string()});
  }
  // A failed increment turns the iterator into the end iterator, which leaves the loop before the
  // check inside it can run, so the error has to be looked for again here.
  if (ec) {
    l.error = ec.message();
    return l;
  }
  // Newest first, equal times by name, so the cut to kMaxEntries below drops the oldest. The total
  // is taken before that cut, which lets the header tell how many there really are.
  std::sort(entries.begin(), entries.end(),
            [](const Entry& a, const Entry& b) { return a.time != b.time ? a.time > b.time : a.name < b.name; });
  l.total = entries.size();
  for (std::size_t i = 0; i < entries.size() && i < kMaxEntries; ++i) l.files.push_back(entries[i].path);
  return l;
}

// Cuts the middle out of a long name and keeps the end, where the extension is. With a limit of
// 20, the tail is min(7, 19 / 2) = 7 and the head 20 - 1 - 7 = 12, so 12 + the ellipsis + 7 make
// 20 code points. Limits under 4 return the name whole.
std::string ImageChooser::ShortName(const std::string& name, std::size_t maxCodePoints) {
  std::vector<std::size_t> starts;  // byte offsets of the code points
  // Bytes of the form 10xxxxxx continue a UTF-8 character, so only the others start one; cutting
  // at these offsets does not split a character.
  for (std::size_t i = 0; i < name.size(); ++i)
    if ((static_cast<unsigned char>(name[i]) & 0xc0) != 0x80) starts.push_back(i);
  if (starts.size() <= maxCodePoints || maxCodePoints < 4) return name;
  const std::size_t tail = std::min<std::size_t>(7, (maxCodePoints - 1) / 2);
  const std::size_t head = maxCodePoints - 1 - tail;
  return name.substr(0, starts[head]) + "\xE2\x80\xA6" + name.substr(starts[starts.size() - tail]);
}

void ImageChooser::Open(const std::string& folder, Bound<void(const std::string&)> answer) {
  // Only one chooser is open at a time: the earlier one is answered with "" before the new folder
  // is even read.
  if (current_) current_->Cancel();
  Listing listing = List(folder);
  if (!listing.error.empty()) {
    const std::string message = "ERROR: cannot read the Pictures folder " + folder + ": " + listing.error;
    Log::Warning("Image chooser: " + message);
    // The error goes through the queue like the other answers, so the caller does not hear it from
    // inside its own call to Open.
    if (answer) MainThread::Post([answer, message]() mutable { answer(message); });
    return;
  }
  Sprites::SetBorder("device/chooser_tile", 30, 30, 30, 30);
  Sprites::SetBorder("device/chooser_button", 40, 40, 40, 40);
  SceneObject& root = SceneObject::Create("ImageChooser");
  root.AddComponent<Canvas>().sortingOrder = kSortingOrder;
  auto& chooser = root.AddComponent<ImageChooser>();
  chooser.answer_ = std::move(answer);
  current_ = &chooser;
  chooser.Build(folder, listing);
}

// Takes the chooser down without an answer. Setting answered_ before Destroy matters, since
// OnDestroy would otherwise post "" to the opener.
void ImageChooser::CloseAll() {
  if (current_) {
    current_->answered_ = true;  // nobody is waiting any more
    current_->StopWorker();
    Destroy(current_->object());
  }
  current_ = nullptr;
}

void ImageChooser::Build(const std::string& folder, const Listing& listing) {
  SceneObject& root = object();
  SceneObject& back = SceneObject::Create("Backdrop", root);
  back.AddComponent<RectTransform>().Stretch();
  Picture(back, "", kBackdrop).raycastTarget = true;  // the game behind takes no touches
  BuildHeader(folder, listing);
  // No worker is started on this path, so worker_ stays null and the methods that use it have to
  // check for that.
  if (listing.files.empty()) {
    BuildEmpty(folder);
    return;
  }
  BuildGrid(listing);
  StartThumbnails();
}

// The title, how many photos the folder holds, and the way out.
void ImageChooser::BuildHeader(const std::string& folder, const Listing& listing) {
  SceneObject& root = object();
  SceneObject& header = SceneObject::Create("Header", root);
  auto& hrt = header.AddComponent<RectTransform>();
  hrt.SetAnchors({0, 1}, {1, 1});
  hrt.pivot = {0.5f, 1};
  hrt.sizeDelta = {0, 250};
  Picture(header, "", kHeader);
  CreateRect(header, "Accent", {0.5f, 0}, {0, 3}, {1080, 6}).AddComponent<Image>().color = kAccent;
  Picture(CreateRect(header, "Icon", {0, 1}, {100, -92}, {96, 96}), "device/chooser_empty", Color::White());
  Label(header, "Title", "Choose a photo", 60, {0, 1}, {440, -92}, {520, 90}, kInk, TextAnchor::MiddleLeft);
  // If 750 photos were found and 500 kept, this reads "the 500 newest of 750 photos"; when all are
  // kept, just "750 photos".
  std::string count = listing.total > listing.files.size() ? "the " + std::to_string(listing.files.size()) +
                                                                 " newest of " + Plural(listing.total, "photo")
                                                           : Plural(listing.total, "photo");
  Label(header, "Folder", count + "  \xC2\xB7  " + folder, 32, {0, 1}, {540, -190}, {980, 56}, kSoftInk,
        TextAnchor::MiddleLeft);
  SceneObject& cancel = CreateRect(header, "CancelButton", {1, 1}, {-170, -92}, {250, 104});
  Picture(cancel, "device/chooser_button", kAccent, true).raycastTarget = true;
  auto& cancelButton = cancel.AddComponent<Button>();
  BackKey::SetRole(cancelButton, ButtonRole::Close);  // the back key picks nothing too
  // The listener holds a Ref and tests it before the call, so a click that arrives after the
  // chooser is gone does nothing. The tiles in BuildGrid do the same.
  Ref<ImageChooser> self(this);
  cancelButton.onClick.AddListener([self] {
    if (self) self->Cancel();
  });
  Label(cancel, "Text", "Cancel", 42, {0.5f, 0.5f}, {0, 2}, {210, 84}, kInk);
}

// What an empty folder shows instead of the grid: where to put pictures.
void ImageChooser::BuildEmpty(const std::string& folder) {
  SceneObject& root = object();
  SceneObject& empty = CreateRect(root, "Empty", {0.5f, 0.5f}, {0, 60}, {960, 800});
  Picture(CreateRect(empty, "Icon", {0.5f, 0.5f}, {0, 170}, {320, 320}), "device/chooser_empty", Color::White());
  Label(empty, "Title", "No photos here yet", 58, {0.5f, 0.5f}, {0, -80}, {900, 90}, kInk);
  Label(empty, "Hint", "Put PNG or JPEG pictures in\n" + folder, 36, {0.5f, 0.5f}, {0, -210}, {900, 140}, kSoftInk);
}

// The scrolling grid of the folder's photos, three to a row, each a button that chooses it; its
// thumbnail shows once the worker has decoded it.
void ImageChooser::BuildGrid(const Listing& listing) {
  SceneObject& root = object();
  // Clear of the advertisement banner at the bottom.
  SceneObject& grid = SceneObject::Create("Grid", root);
  auto& view = grid.AddComponent<RectTransform>();
  // The 250 matches the header's height in BuildHeader; change both together.
  view.Stretch(0, 180, 0, 250);
  Picture(grid, "", Color::Clear()).raycastTarget = true;  // drags between the tiles scroll too
  grid.AddComponent<RectMask2D>();
  SceneObject& content = SceneObject::Create("Content", grid);
  auto& crt = content.AddComponent<RectTransform>();
  crt.SetAnchors({0, 1}, {1, 1});
  crt.pivot = {0.5f, 1};
  crt.sizeDelta = {0, 0};
  auto& layout = content.AddComponent<GridLayoutGroup>();
  // Three cells of 320, two gaps of 24 and the two paddings of 36 add up to 1080, the width of the
  // header's accent strip.
  layout.cellSize = {320, 384};
  layout.spacing = {24, 28};
  layout.padding = {36, 36, 34, 40};
  layout.constraint = GridLayoutGroup::Constraint::FixedColumnCount;
  layout.constraintCount = 3;
  content.AddComponent<ContentSizeFitter>().verticalFit = ContentSizeFitter::FitMode::PreferredSize;
  auto& scroll = grid.AddComponent<ScrollRect>();
  scroll.content = &crt;
  scroll.viewport = &view;
  scroll.horizontal = false;
  scroll.scrollSensitivity = 120;

  Ref<ImageChooser> self(this);
  for (const std::string& path : listing.files) {
    const std::string name = fs::path(path).filename().string();
    SceneObject& tile = SceneObject::Create("photo_" + name, content);
    tile.AddComponent<RectTransform>().sizeDelta = layout.cellSize;
    auto& bg = Picture(tile, "device/chooser_tile", kTile, true);
    bg.raycastTarget = true;
    auto& button = tile.AddComponent<Button>();
    button.targetGraphic = &bg;
    button.onClick.AddListener([self, path] {
      if (self) self->Choose(path);
    });
    Picture(CreateRect(tile, "ThumbBack", {0.5f, 1}, {0, -162}, {292, 292}), "device/chooser_tile", kThumbBack, true);
    auto& thumb = Picture(CreateRect(tile, "Thumb", {0.5f, 1}, {0, -162}, {276, 276}), "device/chooser_empty",
                          Color(1, 1, 1, 0.25f));
    thumb.preserveAspect = true;
    Label(tile, "Name", ShortName(name, 20), 30, {0.5f, 0}, {0, 44}, {296, 54}, kInk);
    // Tiles keep the listing's order, and the worker's results find them by index, so tiles_ must
    // not be reordered or shortened while results may still come. The dim placeholder stays until
    // then, but the tile can already be chosen.
    tiles_.push_back({path, &tile, &thumb, &button, TileState::Loading, {}});
  }
}

void ImageChooser::StartThumbnails() {
  // The decoders are set up here, on the main thread, before the worker and the game may both decode.
  IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
  worker_ = std::make_shared<Worker>();
  worker_->pending = static_cast<int>(tiles_.size());
  std::vector<std::string> paths;
  for (const Tile& t : tiles_) paths.push_back(t.path);
  // The thread works on its own copy of the paths and the shared Worker, not on tiles_ or scene
  // objects; sprites and textures are left to TakeThumbnails.
  worker_->thread = std::thread([w = worker_, paths = std::move(paths)] {
    for (std::size_t i = 0; i < paths.size() && !w->stop; ++i) {
      Worker::Result r{i, false, {}, {}};
      r.ok = DecodeImageBounded(paths[i], kThumbnailSide, r.image, &r.why);
      // Locked only to hand over the result, so the main thread does not wait for a decode when it
      // collects.
      std::lock_guard lock(w->mutex);
      w->results.push_back(std::move(r));
    }
  });
}

int ImageChooser::pendingThumbnails() const {
  if (!worker_) return 0;
  std::lock_guard lock(worker_->mutex);
  return worker_->pending;
}

void ImageChooser::TakeThumbnails() {
  if (!worker_) return;
  std::vector<Worker::Result> done;
  {
    std::lock_guard lock(worker_->mutex);
    // Swapping empties the shared list in one short step, and the textures are then made without
    // holding up the worker.
    done.swap(worker_->results);
  }
  for (Worker::Result& r : done) {
    Tile& t = tiles_[r.index];
    if (r.ok) {
      auto tex = std::make_shared<Texture2D>(r.image.width, r.image.height);
      tex->mutablePixels() = std::move(r.image.pixels);
      tex->Apply();
      t.thumb->sprite = Sprites::FromTexture(tex, "chooser:" + t.path);
      t.thumb->color = Color::White();
      t.state = TileState::Ready;
    } else {
      Log::Warning("Image chooser: " + r.why);
      t.thumb->sprite = Sprites::Load("device/chooser_broken");
      t.thumb->color = Color::White();
      if (auto* rt = t.thumb->object().GetComponent<RectTransform>()) {
        // The icon shrinks from 276 to 190 and moves up 22 units to make room for the label added
        // below it.
        rt->anchoredPosition = {0, -140};
        rt->sizeDelta = {190, 190};
      }
      t.button->interactable = false;
      Label(*t.object, "Broken", "Can't open", 30, {0.5f, 1}, {0, -270}, {260, 44}, kBroken);
      t.state = TileState::Broken;
      t.why = r.why;
    }
  }
  // Lowered only after the tiles are updated, so a count of 0 means each thumbnail is either shown
  // or marked broken.
  std::lock_guard lock(worker_->mutex);
  worker_->pending -= static_cast<int>(done.size());
}

void ImageChooser::Choose(const std::string& path) {
  // The button of a broken tile is already disabled; this also covers calls to Choose that do not
  // come from a click.
  for (const Tile& t : tiles_)
    if (t.path == path && t.state == TileState::Broken) return;
  Log::Info("Image chooser: picked " + path);
  Answer(path);
}

void ImageChooser::Cancel() {
  Log::Info("Image chooser: cancelled");
  Answer("");
}

// The order matters: answered_ is set first so that OnDestroy posts no second answer, and the
// callback is copied into the posted function because the chooser may be gone when it runs.
void ImageChooser::Answer(const std::string& message) {
  if (answered_) return;
  answered_ = true;
  if (answer_) MainThread::Post([fn = answer_, message]() mutable { fn(message); });
  StopWorker();
  Destroy(object());
  if (current_ == this) current_ = nullptr;
}

// The flag is read between images, so the join waits for at most the one being decoded. Repeated
// calls do nothing more, since a joined thread is no longer joinable.
void ImageChooser::StopWorker() {
  if (!worker_) return;
  worker_->stop = true;
  if (worker_->thread.joinable()) worker_->thread.join();
}

void ImageChooser::Update() { TakeThumbnails(); }

void ImageChooser::OnDestroy() {
  // Taken down with its scene: whoever opened it still hears that nothing was picked.
  if (!answered_) {
    answered_ = true;
    if (answer_) MainThread::Post([fn = answer_]() mutable { fn(""); });
  }
  StopWorker();
  // Cleared only when it still points here: if a newer chooser has been opened by now, current_
  // must stay with that one.
  if (current_ == this) current_ = nullptr;
}

// Covers a chooser that goes away without Answer or OnDestroy, because destroying a std::thread
// that is still joinable ends the program.
ImageChooser::~ImageChooser() { StopWorker(); }

}  // namespace engine
