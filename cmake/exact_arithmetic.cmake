# SPDX-FileCopyrightText: 2026 The Lorvane developers
# SPDX-License-Identifier: MIT

# Every number is formed as the program writes it, on every processor: a product and the sum
# after it are two roundings, never one fused multiply-add. GCC fuses them by default wherever
# the target has the instruction (arm64, ppc64el and s390x always, x86-64 from -march=x86-64-v3
# on), and a fused a·a − f·f is not 0 when a = f. Carried PUBLIC by the engine and the panel,
# whose headers hold formulas inline, to everything that includes them; target options follow
# CMAKE_CXX_FLAGS on the command line, so this wins over a packager's -ffp-contract too.
add_library(lorvane_exact_arithmetic INTERFACE)
target_compile_options(lorvane_exact_arithmetic INTERFACE
                       $<$<COMPILE_LANG_AND_ID:CXX,GNU,Clang>:-ffp-contract=off>)

# Options that let the compiler change a computed value (reassociation, reciprocals, no NaN or
# signed zero, single-precision constants, x87 arithmetic with its excess precision), given in
# the packager's flags: no later option takes all of them back for certain, so they stop the
# configure rather than build a program that draws other curves than the tested one.
# -march, -mtune, -O2/-O3 and the like keep every value and are welcome.
function(lorvane_refuse_value_changing_flags)
  set(configs ${CMAKE_CONFIGURATION_TYPES})
  if(NOT configs)
    set(configs "${CMAKE_BUILD_TYPE}")
  endif()
  set(pattern "^(-Ofast|-ffast-math|-funsafe-math-optimizations|-fassociative-math|"
              "-freciprocal-math|-ffinite-math-only|-fno-signed-zeros|"
              "-fsingle-precision-constant|-mfpmath=.*387.*)$")
  string(JOIN "" pattern ${pattern})
  foreach(config IN LISTS configs)
    string(TOUPPER "${config}" config)
    foreach(var CMAKE_CXX_FLAGS CMAKE_CXX_FLAGS_${config})
      separate_arguments(flags UNIX_COMMAND "${${var}}")
      foreach(flag IN LISTS flags)
        if(flag MATCHES "${pattern}")
          message(FATAL_ERROR "${var} holds ${flag}, which lets the compiler change computed "
                              "values; the curves would no longer be the tested ones. Build "
                              "without it.")
        endif()
      endforeach()
    endforeach()
  endforeach()
endfunction()
lorvane_refuse_value_changing_flags()
