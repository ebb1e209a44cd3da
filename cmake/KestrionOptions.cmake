# Compile options shared by every target of ours, applied through one interface target.
add_library(kes_options INTERFACE)
target_compile_options(kes_options INTERFACE
  $<$<COMPILE_LANGUAGE:CXX>:-Wall -Wextra -Wpedantic -Wshadow -Wnon-virtual-dtor>
  $<$<COMPILE_LANGUAGE:C>:-Wall -Wextra>)

if(KES_SANITIZE)
  set(kes_san -fsanitize=address,undefined -fno-sanitize-recover=all -fno-omit-frame-pointer)
  # Every target, third-party glue included, must agree on the sanitizer runtime.
  add_compile_options(${kes_san} -O1 -g)
  add_link_options(${kes_san})
endif()
