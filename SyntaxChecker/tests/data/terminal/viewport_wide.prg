%%%
  VERSION:1
  LANGUAGE:ENGLISH
%%%

MODULE Wide
  VAR num list{3} := [1,2,3];
  VAR string wideLineText := "a text that makes this declaration line wider than any viewport can show";

  PROC main()
    wideLineText := "short";
  ENDPROC
ENDMODULE
