# make run     - installs what playing needs, builds the game alone, starts it from here
# make quick   - between two changes: format, include rule, an incremental build, and the unit
#                and scenario tests in two processes, the toolkit's (no platform library) and
#                those with the platform (under two minutes after a first build)
# make test    - what CI runs: installs what testing needs, checks the house rules (make check),
#                builds with warnings as errors, runs every test (unit, scenario, replay,
#                end-to-end, package), the unit tests again under AddressSanitizer and
#                UndefinedBehaviorSanitizer, and the fuzz targets on their committed inputs
# make check   - sources formatted, platform headers only in the platform folders, the platform's
#                contract index complete, clang-tidy clean
# make fuzz    - builds the fuzz targets with clang, runs each for FUZZ_SECONDS (600 by default)
# make package - builds the Debian package build/zavolant_<version>_<arch>.deb
# make bench   - builds the benchmarks in build-bench and runs them
# make windows-deps - builds SDL2, SDL2_ttf, FreeType, libjpeg-turbo and GoogleTest for 64-bit
#                Windows from Debian's sources, once, into ~/.cache/zavolant/deps (tools/deps)
# make web-deps - the same libraries for the web, with emscripten
# make build-windows - cross-builds build-win/zavolant.exe and the Windows tests with mingw-w64
# make test-windows-unit - the unit and scenario tests of the Windows build, under Wine
#                (tests/platform/windows holds the Windows system's own)
# make test-windows-downloads - the zip and the installer under Wine (tests/windows-downloads)
# make windows - the Windows downloads: build-win/zavolant-<version>-win64.zip to unpack and play,
#                and the installer build-win/zavolant-<version>-win64-setup.exe
# make web     - the web site in build-web/site/: the page, the game's files and their compressed copies
# make serve-web - serves build-web/site/ as a static host should, at http://127.0.0.1:8000/
# make test-web - the page's checks in headless Chromium, each a CTest test (tests/web)
# make lighthouse - Lighthouse (from the npm registry, kept in ~/.cache/zavolant) scores the served site

# What building and playing the game needs.
PLAY_PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libfreetype-dev \
	libfontconfig-dev libjpeg62-turbo-dev libx11-dev fonts-wine fonts-ipafont-gothic
# What the tests, the checks, the fuzz targets, the package and the benchmarks need besides.
TEST_PACKAGES := $(PLAY_PACKAGES) libpng-dev libgtest-dev libbenchmark-dev xvfb xdotool \
	libxss1 libxtst6 imagemagick python3 openbox clang libclang-rt-14-dev clang-format clang-tidy \
	dpkg-dev desktop-file-utils appstream lintian valgrind
# The other systems' builds: their libraries are built from the sources of the Linux build's
# packages (whose installed versions say which), with Debian's cross compilers, and tested
# under Wine or in a headless browser.
DEPS_SOURCE_PACKAGES := cmake ninja-build make dpkg-dev python3 libsdl2-dev libsdl2-ttf-dev libfreetype-dev \
	libjpeg62-turbo-dev fonts-ipafont-gothic
# (locales: the sources of the locales that the tests compile for Wine's user interface language)
WINDOWS_PACKAGES := $(DEPS_SOURCE_PACKAGES) libgtest-dev g++-mingw-w64-x86-64-posix nasm wine64 wine \
	nsis zip unzip locales
WEB_PACKAGES := $(DEPS_SOURCE_PACKAGES) emscripten chromium chromium-driver fonttools brotli gzip
JOBS := $(shell nproc)
FUZZ_SECONDS ?= 600
# The builds' own makes need not announce every folder they enter.
MAKEFLAGS += --no-print-directory

# Installs those of the Debian packages given that are missing, waiting (up to a quarter of an
# hour) for a package manager that is busy, as a new machine's first-boot updates keep it. The
# install waits for dpkg's lock by itself; the update waits for no lock of its lists, and is
# tried again while another holds them.
apt_install = missing=$$(for p in $(1); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "installing:" $$missing; \
		tries=180; \
		until updating=$$(apt-get update -q 2>&1); do \
			if ! echo "$$updating" | grep -q 'Could not get lock' || [ $$tries -le 1 ]; then \
				echo "$$updating" >&2; exit 1; fi; \
			[ $$tries -lt 180 ] || echo "waiting for the package manager, busy elsewhere"; \
			tries=$$((tries - 1)); sleep 5; \
		done; \
		DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=900 install -y -q \
			--no-install-recommends $$missing; \
	fi

.PHONY: run quick test test-linux check fuzz package bench deps-play deps-test build-play check-sources build \
	build-asan build-bench build-fuzz clean windows-deps web-deps build-windows web serve-web test-web lighthouse windows \
	test-windows test-windows-downloads test-windows-unit

deps-play:
	@$(call apt_install,$(PLAY_PACKAGES))

deps-test:
	@$(call apt_install,$(TEST_PACKAGES))

windows-deps:
	@$(call apt_install,$(WINDOWS_PACKAGES))
	tools/deps/build_deps.sh mingw64

web-deps:
	@$(call apt_install,$(WEB_PACKAGES))
	tools/deps/build_deps.sh emscripten

# Every build is a CMake preset (CMakePresets.json), configured, then built.
define build_preset
cmake --preset $(1) >/dev/null
cmake --build --preset $(1) -j $(JOBS) $(2)
endef

# The Windows program and its tests, cross-built against the libraries of windows-deps.
build-windows: windows-deps
	$(call build_preset,windows)

web: web-deps
	$(call build_preset,web)

serve-web: web
	python3 tools/web/serve_site.py --port 8000 build-web/site

LIGHTHOUSE_VERSION := 12.8.2
LIGHTHOUSE := $(HOME)/.cache/zavolant/lighthouse-$(LIGHTHOUSE_VERSION)
lighthouse: web
	@command -v npm >/dev/null || { $(call apt_install,npm); }
	@test -x $(LIGHTHOUSE)/node_modules/.bin/lighthouse || \
		npm install --prefix $(LIGHTHOUSE) --no-audit --no-fund lighthouse@$(LIGHTHOUSE_VERSION)
	python3 tools/web/lighthouse.py $(LIGHTHOUSE)/node_modules/.bin/lighthouse build-web/site

build-play: deps-play
	$(call build_preset,play)

run: build-play
	./build-play/zavolant

build: deps-test
	$(call build_preset,release)

build-asan: deps-test
	$(call build_preset,asan)

build-bench: deps-test
	$(call build_preset,bench)

build-fuzz: deps-test
	$(call build_preset,fuzz)

# What check and quick check first: the format, the include rule on the headers as written
# and as the compiler opens them (the release build's compile commands), and that the platform's
# contract index (src/platform/README.md) names every header a system fulfils.
check-sources: deps-test
	cmake --preset release >/dev/null
	tools/check_format.sh
	tools/check_includes.py build
	tools/check_contract_index.py

# clang-tidy over the game's own sources (.clang-tidy holds the checks); only
# its findings are shown, without colours, and any fails the check.
check: check-sources
	@echo "run-clang-tidy src/"; \
	if ! found=$$(run-clang-tidy -p build -quiet -j $(JOBS) -extra-arg=-Wno-unknown-warning-option \
			'$(CURDIR)/src/' 2>&1); then \
		echo "$$found" | sed 's/\x1b\[[0-9;]*m//g' | \
			grep -Ev '^(clang-tidy-[0-9]+ |[0-9]+ warnings?( and [0-9]+ errors?)? (generated|treated as errors))'; \
		echo "clang-tidy: findings above (checks in .clang-tidy)"; exit 1; \
	fi; \
	echo "clang-tidy: src/ clean"

# The unit and scenario tests, run from the source tree as CTest runs them: one process for the
# toolkit's, which link no platform library, one for those with the platform.
quick: check-sources
	cmake --build --preset release -j $(JOBS) --target zavolant zavolant_toolkit_tests zavolant_tests
	build/tests/zavolant_toolkit_tests --gtest_brief=1
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy build/tests/zavolant_tests --gtest_brief=1

# Each system's part of the tests.
TEST_PARTS := test-linux test-windows test-web

# The Windows libraries first: a fresh machine builds them before anything needs them.
test: windows-deps check $(TEST_PARTS)

test-linux: build build-asan
	tools/run_tests.sh release
	tools/run_tests.sh asan

# The page in headless Chromium: each check a test of its own, in a browser of its own.
test-web: web
	ctest --test-dir build-web -L web -j 4 --output-on-failure

# The zip is built with the program; the installer is packed from the install rules.
windows: build-windows
	cpack --config build-win/CPackConfig.cmake

# The Windows part: the unit and scenario tests, then the downloads.
test-windows: test-windows-unit test-windows-downloads

# The Windows build's unit and scenario tests, each suite a Windows program run under Wine.
# The include rule again with the headers that mingw's compiler opens for the Windows sources.
test-windows-unit: build-windows
	tools/check_includes.py build-win
	tools/run_tests.sh windows-unit

# The downloads under Wine: the zip and its program, the zip's game in the end-to-end checks,
# the installer and the game it installs (tests/windows-downloads).
test-windows-downloads: build-windows
	tools/run_tests.sh windows-downloads

fuzz: build-fuzz
	ZAVOLANT_FUZZ_SECONDS=$(FUZZ_SECONDS) nice ctest --preset fuzz

package: build
	cmake --build --preset release --target package

bench: build-bench build
	./build-bench/bench/zavolant_bench
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build-bench/bench/zavolant_loop_pace
	python3 bench/whole_program.py build-bench
	python3 bench/whole_program.py build-bench --scale-cost
	python3 bench/run_instructions.py build-bench
	./build-bench/bench/zavolant_decode_cost
	SDL_AUDIODRIVER=dummy ./build-bench/bench/zavolant_sound_cost
	./build/tests/zavolant_record_kill 5000

clean:
	rm -rf build build-play build-asan build-bench build-fuzz build-deps build-win build-web
