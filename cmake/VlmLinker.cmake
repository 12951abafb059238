# Links with lld when the compiler can use it (scripts/deps installs it): the build links some
# sixty executables, each with Qt and line tables, and lld does that in a fraction of the time
# of the default linker; CI links everything twice.
include(CheckLinkerFlag)
check_linker_flag(CXX -fuse-ld=lld VLM_LINKER_LLD)
if(VLM_LINKER_LLD)
  add_link_options(-fuse-ld=lld)
endif()
