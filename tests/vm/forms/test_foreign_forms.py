"""The forms of the firmware's own drivers, which were not made for us, beside the board's."""

import re

BOARD = "7b59104a-c00d-4158-87ff-f04d6396a915"
FORMSET = re.compile(r"^formset (\S+) (\w+) forms (\d+) pages (\d+) ", re.M)
STORE = re.compile(r"^store (.*) size (\d+) loaded (\d+) (\w+)", re.M)

# The network drivers publish their forms only when there is a card.
NETWORK_CARD = ("-netdev", "user,id=net,restrict=on", "-device", "virtio-net-pci,netdev=net,romfile=")
# Its driver does not answer to the name that its own form gives it.
MISNAMED_STORE = "MainFormState"


def test_every_formset_parses_and_its_values_load(power_on):
    log = power_on(probe="forms", extra=NETWORK_CARD).log
    assert log.wait(r"probe ended: (\w+)\n")[1] == "EFI_SUCCESS"

    formsets = FORMSET.findall(log.text)
    assert len(formsets) == int(re.search(r"^packages (\d+)", log.text, re.M)[1]) > 10
    assert [guid for guid, source, *_ in formsets if source == "static"] == [BOARD]
    for guid, _, forms, pages in formsets:
        assert int(pages) == int(forms) > 0, guid

    stores = [store for store in STORE.findall(log.text) if store[0] != MISNAMED_STORE]
    assert len(stores) > 5
    for name, size, loaded, status in stores:
        assert (status, loaded) == ("EFI_SUCCESS", size), name
