"""The reference board's forms driver on the firmware's own HII services."""


def test_a_change_is_stored_and_outlives_a_revision_of_the_forms(state, power_on):
    log = power_on(probe="board_forms").log
    log.wait("fan: 1300 RPM\n")
    log.wait("stored: preset 1 ratio 0\nexported: 1\nprobe ended: EFI_SUCCESS")
    assert "forms failed" not in log.text

    state.set_scenario("forms.revised", "yes")
    log = power_on(probe="board_forms").log
    log.wait("built-in pages of .* are out of date")
    log.wait("stored: preset 2 ratio 44\n")
