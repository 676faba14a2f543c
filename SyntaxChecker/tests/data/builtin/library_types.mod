MODULE LibraryTypes
  VAR rlbtool tool := [[[1, 2, 3], [1, 0, 0, 0]], 5, [0, 0, 10]];
  VAR rlbtarget target := [[1, 2, 3], [1, 0, 0, 0], 1, 0];
  VAR rlbspeed speed := [100, 50, 10, 5];
  VAR rlbweld seam := [10, 200, 25, 3, TRUE];
  VAR rlbseam named := [1, [1, 2, 3], "first"];
  VAR rlbextax extax := [7, 8, 9, 10, 11, 12];
  VAR rlbrobax robax := [1, 2, 3, 4, 5, 6];
  VAR rlbzone zone := [FALSE, 10, 15];
  VAR rlbload load := [2, [0, 0, 1], [1, 0, 0, 0], 0.5];
  VAR rlbframe frame := [[[0, 0, 0], [1, 0, 0, 0]], [[1, 1, 1], [1, 0, 0, 0]], FALSE, TRUE, "mec"];
  VAR rlbpath path := [1, [1, 2, 3], [1, 0, 0, 0], 100, 200, 50, 10];
  VAR rlbjoint joint := [1, 2, 3, 4, 5, 6, 7, 8];
  VAR alltyprcp all := [1, 2, TRUE, "s", [1, 2, 3], [4, 5, 6], [1, 0, 0, 0], [[1, 2, 3], [1, 0, 0, 0]], [[4, 5, 6], [0, 1, 0, 0]]];
  VAR alialltyprcp aliall;
  VAR alinum an := 3;
  VAR alinum2 an2;
  VAR alipos ap;
  VAR alipose apo;
  VAR semialinum counted;
  VAR alisemialinum aliCounted;
  VAR rlbhandle handle;
  VAR rlbchannel channel;
  VAR rlbdevice device;
  VAR num rows;
  VAR num columns;
  VAR num corner;
  VAR num read;

  PROC main()
    aliall := all;
    an2 := an + 1;
    ap := all.alip;
    apo := all.alix;
    rows := Dim(ARRPER, 1);
    columns := Dim(ARRPER, 2);
    corner := ARRPER{3, 4};
    IF readfromstr("12", counted) read := read + 1;
    IF readfromstr("13", counted) read := read + 2;
    IF readfromstr("-5", aliCounted) read := read + 4;
  ENDPROC
ENDMODULE
