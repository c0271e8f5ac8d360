# The layers of the game, lowest first: each folder is one static library that may include and link only
# the layers it names. The same table drives the build-time include check (cmake/check_layers.cmake), so
# an include that points up a layer fails the build instead of passing unseen.
#
# A folder inside another (engine/sdl, tools/monkey) is a layer of its own: its files belong to it, not to
# the outer one.
# The engine, its window back end and the program are built by cmake/targets.cmake itself, and the browser's
# frame by cmake/web.cmake; their rows are here for the check.
#
#   folder      target          may use
set(ASTRO_LAYERS
  "engine     astro_engine"
  "engine/sdl astro_sdl       engine"
  "engine/web astro_web       engine engine/sdl"
  "model      astro_model"
  "shared     astro_shared    engine"
  "events     astro_events    engine"
  "progress   astro_progress  engine"
  "audio      astro_audio     engine model"
  "visuals    astro_visuals   engine model audio"
  "panels     astro_panels    engine events"
  "game       astro_game      engine shared model events progress audio visuals panels"
  "app        astro_app       engine shared model events progress audio visuals panels game"
  "tools      astro_tools     engine shared model events progress audio visuals panels game"
  "tools/monkey astro_monkey  engine shared model events progress audio visuals panels game app"
  "src        astrobrick      engine engine/sdl engine/web shared model events progress audio visuals panels game app tools"
)
# The rows whose targets cmake/targets.cmake makes apart from the loop over this table.
set(ASTRO_LAYERS_BUILT_APART engine engine/sdl engine/web src)
