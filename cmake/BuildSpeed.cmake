# Build speed: ccache as the compiler launcher, precompiled headers it can cache, unity builds and a
# fast linker.

find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    # Files built with a precompiled header are cached only with this sloppiness; set here, in the
    # project, so every checkout and CI machine caches them alike.
    set(CMAKE_CXX_COMPILER_LAUNCHER ${CMAKE_COMMAND} -E env
        CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime ${CCACHE_PROGRAM})
endif()

# Every target compiles its sources in batches, one translation unit each: the Qt, QCoro and gtest
# headers and their templates are then compiled once per batch instead of once per file.
set(CMAKE_UNITY_BUILD ON CACHE BOOL "Compile each target's sources in batches")
set(CMAKE_UNITY_BUILD_BATCH_SIZE 16 CACHE STRING "Sources per unity batch")

# lld links a Debug test executable in a fraction of ld.bfd's time.
find_program(LLD_PROGRAM ld.lld)
if(LLD_PROGRAM)
    add_link_options(-fuse-ld=lld)
endif()

# The header every file of ours includes, precompiled once per target.
set(VARNHOLD_COMMON_HEADERS <QtCore>)

# Precompiles `headers` (besides the common ones) for `target`.
function(varnhold_precompiled_headers target)
    target_precompile_headers(${target} PRIVATE ${VARNHOLD_COMMON_HEADERS} ${ARGN})
    varnhold_cacheable_pch(${target})
endfunction()

# ccache in preprocessor mode sees the precompiled header only with -fpch-preprocess.
function(varnhold_cacheable_pch target)
    if(CCACHE_PROGRAM AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -fpch-preprocess)
    endif()
endfunction()
