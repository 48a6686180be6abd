# Our code builds with warnings on; third-party headers are included as system headers.
option(VARNHOLD_WARNINGS_AS_ERRORS "Fail the build on a warning in our code (scripts/build turns it on)" OFF)

function(varnhold_warnings target)
    # designated initializers leave defaulted members out on purpose
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wno-missing-field-initializers)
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
