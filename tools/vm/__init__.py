"""Runs the reference board in QEMU: for ./run, the scenarios in tests/vm and the benchmarks (docs/testing.md)."""
