# Set-up on a fresh Debian machine, build, run and test.
DEBIAN_PACKAGES := cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev libsdl2-dev zlib1g-dev libgdal-dev \
                   console-setup-linux xvfb xdotool xauth
# Only the benchmarks need GDAL's command-line tools, to compare with them.
BENCH_PACKAGES := gdal-bin
# CPack's Debian packages: dpkg-shlibdeps names the libraries the programs need.
DEB_PACKAGES := dpkg-dev file
JOBS ?= $(shell nproc)
PREFIX ?= /usr/local

.PHONY: deps bench-deps deb-deps build release run test bench install deb format clean

# Installs those of the packages $(1) that are missing.
define install_missing
	@missing=$$(for p in $(1); do dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q 'ok installed' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  echo "Installing: $$missing"; \
	  SUDO=$$( [ "$$(id -u)" -eq 0 ] || echo sudo ); \
	  $$SUDO apt-get update -q && DEBIAN_FRONTEND=noninteractive $$SUDO apt-get install -y -q $$missing; \
	fi
endef

deps:
	$(call install_missing,$(DEBIAN_PACKAGES))

bench-deps: deps
	$(call install_missing,$(BENCH_PACKAGES))

deb-deps: deps
	$(call install_missing,$(DEB_PACKAGES))

build: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)

run: build
	cd build/dev/samples && ../src/sparn

test: deps
	cmake --preset dev >/dev/null
	cmake --build --preset dev -j $(JOBS)
	ctest --preset dev
	cmake --preset asan-ubsan >/dev/null
	cmake --build --preset asan-ubsan -j $(JOBS)
	ctest --preset asan-ubsan

release: deps
	cmake --preset release >/dev/null
	cmake --build --preset release -j $(JOBS)

bench: bench-deps release
	build/release/bench/sparn_bench
	bench/convert_bench.sh build/release

# make install PREFIX=/usr DESTDIR=/tmp/stage
install: release
	DESTDIR="$(DESTDIR)" cmake --install build/release --prefix "$(PREFIX)"

deb: deb-deps release
	cd build/release && cpack -G DEB

format:
	clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	rm -rf build
