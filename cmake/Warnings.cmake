# Our code builds with warnings on; third-party headers are included as system headers.
option(VARNHOLD_WARNINGS_AS_ERRORS "Fail the build on a warning in our code (scripts/build turns it on)" OFF)

function(varnhold_warnings target)
    # designated initializers leave defaulted members out on purpose
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
    # in a unity batch every source is an included file, and g++ then takes a coroutine frame holding
    # a type of the file's anonymous namespace for a header's type of internal linkage
    if(CMAKE_UNITY_BUILD AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
        target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
    endif()
    if(VARNHOLD_WARNINGS_AS_ERRORS)
        target_compile_options(${target} PRIVATE -Werror)
    endif()
    if(VARNHOLD_SANITIZE)
        # undefined behaviour stops the test like a crash instead of scrolling past
        target_compile_options(${target} PRIVATE -fsanitize=address,undefined -fno-sanitize-recover=undefined
            -fno-omit-frame-pointer)
        target_link_options(${target} PUBLIC -fsanitize=address,undefined)
    endif()
endfunction()

# Sources of a library folder: every .h/.cpp under it, one area per subfolder.
function(varnhold_sources out dir)
    file(GLOB_RECURSE found CONFIGURE_DEPENDS ${dir}/*.h ${dir}/*.cpp)
    set(${out} ${found} PARENT_SCOPE)
endfunction()
