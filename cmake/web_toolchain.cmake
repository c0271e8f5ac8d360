# Compiler settings of the browser build, before any target is made.
# Emscripten 3.1.6's C++ library lacks <coroutine>; web/compat gives it from the experimental one.
include_directories(BEFORE SYSTEM ${PROJECT_SOURCE_DIR}/web/compat)
# Warnings from the experimental header's deprecation are not ours to mend.
add_compile_options(-Wno-deprecated-experimental-coroutine)
