# make run  - installs what is missing, builds, starts the game from here
# make test - installs what is missing, builds, runs every test (also under
#             AddressSanitizer and UndefinedBehaviorSanitizer) and each fuzz
#             target for 25 seconds
# make fuzz - runs each fuzz target for FUZZ_SECONDS (600 by default)
# make package - builds the Debian package build/zavolant_<version>_<arch>.deb

PACKAGES := cmake g++ make pkg-config libsdl2-dev libsdl2-ttf-dev libfreetype-dev libfontconfig-dev \
	libjpeg62-turbo-dev libx11-dev libpng-dev libgtest-dev libbenchmark-dev fonts-wine \
	fonts-ipafont-gothic xvfb xdotool x11-utils imagemagick python3 \
	dpkg-dev desktop-file-utils appstream lintian openbox clang libclang-rt-14-dev
JOBS := $(shell nproc)
FUZZ_SECONDS ?= 600

.PHONY: run test deps build build-asan build-fuzz package bench fuzz clean

deps:
	@missing=$$(for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'install ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "installing:" $$missing; \
		apt-get update -q && DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends $$missing; \
	fi

build: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

build-asan: deps
	cmake --preset asan >/dev/null
	cmake --build --preset asan -j $(JOBS)

build-fuzz: deps
	cmake --preset fuzz >/dev/null
	cmake --build --preset fuzz -j $(JOBS)

package: build
	cmake --build --preset release --target package

run: build
	./build/zavolant

test: build build-asan build-fuzz
	ctest --preset release
	ctest --preset asan
	ctest --preset fuzz

fuzz: build-fuzz
	ZAVOLANT_FUZZ_SECONDS=$(FUZZ_SECONDS) nice ctest --preset fuzz

bench: build
	./build/bench/zavolant_bench
	SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ./build/bench/zavolant_loop_pace
	python3 bench/whole_program.py build
	python3 bench/whole_program.py build --scale-cost
	./build/bench/zavolant_decode_cost
	./build/bench/zavolant_record_kill 5000

clean:
	rm -rf build build-asan build-fuzz
