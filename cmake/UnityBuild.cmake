# Unity builds: each target's sources compiled in batches of HUB_UNITY_BATCH_SIZE files, one translation
# unit per batch, so the headers (the standard library, gtest, SDL, nlohmann/json) are parsed and their
# templates instantiated and sanitized once a batch instead of once a file. In the sanitizer tree this
# costs about 0.6 of the processor time per library file and 0.4 per test file.
#
# Files in one batch share a scope: helpers of the same name in unnamed namespaces, or a file-scope
# `using namespace`, meet. The files below (the engine's, the hub's and the shared tests') clash with
# another file of their target and are compiled on their own (in any batching, not only today's: checked
# with all of a target's files in one unit); a game's are marked so in its own CMakeLists.txt
# (set_source_files_properties(... SKIP_UNITY_BUILD_INCLUSION ON)). A new file that fails with
# "redefinition of ... {anonymous}::" or an ambiguous call only in a unity build joins this list or its
# game's (or gets a more specific name); so does one whose coroutine keeps a value of an
# unnamed-namespace type across a suspension (GCC 12 warns -Wsubobject-linkage for its frame when the file
# is not the unit's main file). -DHUB_UNITY_BUILD=OFF builds file by file.
option(HUB_UNITY_BUILD "Compile each target's sources in batches (unity build)" ON)
set(HUB_UNITY_BATCH_SIZE 8 CACHE STRING "Source files per unity batch")
set(CMAKE_UNITY_BUILD ${HUB_UNITY_BUILD})
set(CMAKE_UNITY_BUILD_BATCH_SIZE ${HUB_UNITY_BATCH_SIZE})

# Paths from the project's root.
set(HUB_UNITY_SKIP_FILES
  engine/audio/AudioClip.cpp
  engine/core/Log.cpp
  engine/core/Paths.cpp
  engine/core/SaveStatus.cpp
  engine/core/Scene.cpp
  engine/core/Store.cpp
  engine/data/ComponentRegistry.cpp
  engine/data/TemplateLoader.cpp
  engine/device/Device.cpp
  engine/device/MediaServices.cpp
  engine/input/Input.cpp
  engine/physics/LayerNames.cpp
  engine/physics/Physics2D.cpp
  engine/physics/PointerPicker2D.cpp
  engine/physics/VisibilityTracker.cpp
  engine/render/Renderer.cpp
  engine/render/RendererPixels.cpp
  engine/render/RendererPrepare.cpp
  engine/render/RendererQuads.cpp
  engine/render/RendererRetained.cpp
  engine/render/RendererTurned.cpp
  engine/render/ScaledCache.cpp
  engine/render/Sprites.cpp
  engine/ui/EventSystem.cpp
  engine/ui/ScrollRect.cpp
  engine/ui/Slider.cpp
  engine/ui/UILayout.cpp
  engine/ui/UIParticleSystem.cpp
  hub/menu/ShopComponent.cpp
  hub/menu/SpinWheel.cpp
  hub/services/SaveNotice.cpp
  tests/engine/StoreTest.cpp
  tests/engine/core/ExecutionOrderTest.cpp
  tests/engine/core/TransformTest.cpp
  tests/engine/render/DirtyRegionsTest.cpp
  tests/engine/render/PixelArtStretchTest.cpp
  tests/engine/render/PixelBlitTest.cpp
  tests/engine/render/StretchedCopyTest.cpp
  tests/engine/render/TurnedCopyTest.cpp
  tests/engine/ui/BackKeyTest.cpp
  tests/engine/ui/EventRoutingTest.cpp
  tests/engine/ui/RectLayoutTest.cpp
  tests/engine/ui/ShapedMaskAndGlyphTest.cpp
  tests/render/SceneScreenshotTest.cpp
)
# Targets whose files nearly all share their helpers' names (each sound recipe file has the same ones).
set(HUB_UNITY_SKIP_TARGETS sfxrecipes)

# Marks the files above in the targets of DIR and of every folder below it (a source file's properties
# belong to the folder that made the target). Called once at the end of the top CMakeLists.txt.
function(hub_unity_skip dir)
  get_property(targets DIRECTORY "${dir}" PROPERTY BUILDSYSTEM_TARGETS)
  foreach(target IN LISTS targets)
    if(target IN_LIST HUB_UNITY_SKIP_TARGETS)
      set_property(TARGET ${target} PROPERTY UNITY_BUILD OFF)
      continue()
    endif()
    get_property(sources TARGET ${target} PROPERTY SOURCES)
    get_property(source_dir TARGET ${target} PROPERTY SOURCE_DIR)
    foreach(source IN LISTS sources)
      cmake_path(ABSOLUTE_PATH source BASE_DIRECTORY "${source_dir}" OUTPUT_VARIABLE path)
      file(RELATIVE_PATH rel "${PROJECT_SOURCE_DIR}" "${path}")
      if(rel IN_LIST HUB_UNITY_SKIP_FILES)
        set_property(SOURCE "${path}" TARGET_DIRECTORY ${target} PROPERTY SKIP_UNITY_BUILD_INCLUSION ON)
      endif()
    endforeach()
  endforeach()
  get_property(children DIRECTORY "${dir}" PROPERTY SUBDIRECTORIES)
  foreach(child IN LISTS children)
    hub_unity_skip("${child}")
  endforeach()
endfunction()
