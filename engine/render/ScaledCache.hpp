#pragma once
// Copies of textures scaled to the size they are drawn at. Software rendering scales slowly, so a
// picture drawn at the same size frame after frame is scaled once, with an area filter, and then copied 1:1.
#include <functional>
#include <memory>

#include "engine/render/Texture2D.hpp"

namespace engine {

class ScaledCache {
 public:
  // The largest picture held at its own size for a panel closed now (a burst or a bounce grows it past
  // its resting size, a turn draws it from its own pixels), whose first halving is averaged from those;
  // a larger one that pops in grows from its copy at the size it rests at, and its pixels at its own
  // size are not made for it.
  static constexpr int kOwnSizeArea = 360 * 360;
  // The region (in texture pixels) of `texture` scaled to w x h; none when it is not worth caching.
  // `keepPixels`: the copy keeps its pixels after it is uploaded (it is itself scaled from).
  static std::shared_ptr<Texture2D> Get(const Texture2D& texture, int sx, int sy, int sw, int sh, int w, int h,
                                        bool keepPixels = false);
  // A part of a copy, in its pixels (x, y from its top left).
  struct Part {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const Part&) const = default;
  };
  // As Get, for a picture drawn far larger than what can show of it: only `part` of the copy is made
  // and held. Once the picture is drawn at the same size with another part shown (it moves), the copy
  // is made whole along the way it moved (across, up and down, or both), and `part` becomes that.
  static std::shared_ptr<Texture2D> GetPart(const Texture2D& texture, int sx, int sy, int sw, int sh, int w, int h,
                                            Part& part);
  // Notes the part of the copy at that size that a draw about to be made will show, as GetPart does,
  // making nothing: a warm-up that sees one picture shown at one size with two parts (two doors) makes
  // it whole at once instead of the first part too.
  static void NotePart(const Texture2D& texture, int sx, int sy, int sw, int sh, int w, int h, Part part);
  // Whether Get takes such a region and size at all (it may still decline when the cache is full).
  static bool Takes(const Texture2D& texture, int sw, int sh, int w, int h);
  // A copy the renderer makes itself (its own stretch of the region to w x h, pixel for pixel what it
  // draws when it stretches the picture whole), held as the scaled copies are: bounded, given way for
  // other sizes of it, let go when unused. `make` is called when none is held; none comes back when
  // the copy is too large to hold or the cache is full.
  static std::shared_ptr<Texture2D> GetMade(const Texture2D& texture, int sx, int sy, int sw, int sh, int w, int h,
                                            const std::function<std::shared_ptr<Texture2D>()>& make);
  // The whole copy of the region at w x h when one is held already (scaled, not made by the renderer),
  // marked as used; none otherwise, and nothing is made: a picture drawn at a size that may change
  // from frame to frame (one turning as it shrinks) is drawn from a copy only once one was made ahead.
  static std::shared_ptr<Texture2D> Find(const Texture2D& texture, int sx, int sy, int sw, int sh, int w, int h);
  // The whole copy of the region held at the smallest size at least w x h, else at the largest below
  // it, marked as used; none when no copy of the region is held, and nothing is made.
  static std::shared_ptr<Texture2D> FindNearest(const Texture2D& texture, int sx, int sy, int sw, int sh, int w, int h);
  // Whether GetMade holds copies of that size at all.
  static bool TakesMade(int w, int h);
  // Marks the copy of that region at that size (if there is one, scaled or made) as used now: a copy
  // on the screen that is not drawn again (the frame around it is kept) is not let go as unused.
  static void Keep(const Texture2D& texture, int sx, int sy, int sw, int sh, int w, int h);
  // As Keep, for a picture drawn now while it moves (from its halving or itself): its copies at that
  // size and those a pixel apart, the sizes it settles at when it stops (a hint's finger resting at
  // each point of its path), are not let go while it is still on the screen.
  static void KeepNear(const Texture2D& texture, int sx, int sy, int sw, int sh, int w, int h);
  // Whether a copy of that region at that size (whole, or any part of it) was made ready ahead of its
  // use and is still held.
  static bool Prepared(const Texture2D& texture, int sx, int sy, int sw, int sh, int w, int h);
  // Whether a copy of that region at any size was made ready ahead of its use and is still held: a
  // picture the warm-up saw at its resting size.
  static bool PreparedAtAnySize(const Texture2D& texture, int sx, int sy, int sw, int sh);
  // While on, the copies asked for are ones made ready ahead of their use (a scene's warm-up): they are
  // not given way for copies at other sizes until they have gone unused for as long as any copy.
  static void SetPreparing(bool on);
  // While on, the copies asked for are held for panels that are closed now (a win or pause popup): they
  // do not lapse unused, however long the player plays before one opens, until LetGoHeld. They still
  // give way, oldest first, when the cache is full.
  static void SetHolding(bool on);
  static bool holding();
  // While holding, the copies of that region at that size already made (whole or any part of it,
  // scaled or made) are held too: a picture drawn now that a panel moves as it opens (doors that close
  // over the view) makes nothing new but keeps what it is drawn from.
  static void Hold(const Texture2D& texture, int sx, int sy, int sw, int sh, int w, int h);
  // While on, what is held lasts through the warm-ups of scenes shown over this one (a game played over
  // the hidden hub menu, whose screens are to open at once when it shows again), until a warm-up made
  // while on again or LetGoLasting.
  static void SetLasting(bool on);
  // Lets go of what warm-ups of earlier frames held (those of this frame keep theirs); while lasting is
  // off, what lasts is kept.
  static void LetGoHeld();
  // Lets go of what lasts (the scene it was held for is gone).
  static void LetGoLasting();
  // While on, the copies asked for stay for the whole run (a loading overlay's: KeptReady): they do not
  // lapse unused and are not let go with what is held. They still give way when the cache is full.
  static void SetPinning(bool on);
  // In a warm-up, lets the pixels go of the large picture (past kOwnSizeArea) read for the copies just
  // made of it: called once a picture is made ready, all its slices; they go too as another is read.
  static void LetGoReadPixels();
  // Drops copies not used for a while; the renderer calls it once a frame.
  static void EndFrame();
  static void Clear();
  static std::size_t bytes();
  // Of those, the bytes of the copies uploaded now (the others are held packed until they are drawn).
  static std::size_t uploadedBytes();
};

}  // namespace engine
